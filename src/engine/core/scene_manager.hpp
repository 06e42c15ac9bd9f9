#pragma once
// Loaded scenes, the build list, and loading at once or asynchronously, in single mode:
// the loaded scenes are replaced, and every object of theirs destroyed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.hpp"

namespace eng {

class World;

class SceneManager {
 public:
  // Builds the objects of a scene by name (from its file, or in code in tests). It may
  // throw to refuse the scene; nothing is then changed.
  using Builder = std::function<void(World&, Scene&)>;

  explicit SceneManager(World& world) : world_(world) {}
  ~SceneManager();

  void set_build_list(std::vector<std::string> names) { build_list_ = std::move(names); }
  const std::vector<std::string>& build_list() const { return build_list_; }
  void set_builder(Builder b) { builder_ = std::move(b); }
  // Adds a scene to the end of the build list with a builder of its own.
  void add_scene(const std::string& name, Builder b);
  int build_index(const std::string& name) const;
  void set_async_duration(double seconds) { async_duration_ = seconds; }

  // Loads at once; false (with an engine error in the log) when the scene is not in the
  // build list or cannot be built.
  bool load(const std::string& name);
  bool load(int build_index);
  // False, changing nothing, when the scene is not loaded or is the last one loaded.
  bool unload(const std::string& name);
  // Starts an asynchronous single-mode load; empty when the scene is not in the build.
  std::shared_ptr<AsyncOperation> load_async(const std::string& name);
  // Completes the asynchronous loads that are due (called at the start of each frame).
  void poll();

  const std::vector<std::unique_ptr<Scene>>& loaded() const { return loaded_; }
  Scene* active_scene() const { return loaded_.empty() ? nullptr : loaded_.back().get(); }
  double active_scene_load_time() const;
  // Frees the records of unloaded scenes (their objects are gone by then).
  void flush() { unloaded_.clear(); }

 private:
  bool replace_all_with(const std::string& name);
  World& world_;
  std::vector<std::string> build_list_;
  std::vector<std::pair<std::string, Builder>> own_builders_;
  Builder builder_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::vector<std::unique_ptr<Scene>> unloaded_;
  std::vector<std::shared_ptr<AsyncOperation>> pending_;
  double async_duration_ = 3.0;
};

}  // namespace eng
