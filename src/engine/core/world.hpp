#pragma once
// The World: one per app run. It owns the scene objects of the loaded scenes, the scene
// manager, the frame loop, the timed sequences, the log, time, randomness, the GUI pass,
// the class-wide fields of behaviours and the platform services.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/error_door.hpp"
#include "engine/core/gui.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/sequence.hpp"
#include "engine/core/sequence_scheduler.hpp"
#include "engine/platform/platform.hpp"

namespace eng {

class Camera;

struct WorldOptions {
  double frame_time = 1.0 / 30.0;
  uint64_t seed = 1;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Runs one frame: scene loads due, start-up hooks, per-frame hooks, sequences,
  // animation, late per-frame hooks, cameras and their hooks, the GUI pass, end-of-frame
  // sequences.
  void step();
  void run_frames(int n) {
    for (int i = 0; i < n; ++i) step();
  }

  // Time, in seconds of app time. The first frame runs at time 0.
  double time() const { return time_; }
  const double* clock() const { return &time_; }
  double frame_time() const { return frame_time_; }
  void set_frame_time(double dt) { frame_time_ = dt; }
  uint64_t frame() const { return frame_; }
  double time_since_scene_load() const;

  Log& log() { return log_; }
  Random& random() { return random_; }
  Gui& gui() { return gui_; }
  Platform& platform() { return platform_; }
  SceneManager& scenes() { return scenes_; }

  // Objects. Without a parent the object becomes a root of `scene` (default: the scene
  // being built, else the active scene).
  SceneObject& create_object(std::string name, SceneObject* parent = nullptr, Scene* scene = nullptr);
  // Copies an object subtree with its components and their fields, at the original's world
  // position and rotation, as a root of the active scene.
  SceneObject& copy(const SceneObject& original);
  void destroy(SceneObject& object);

  // Look-ups among active objects of every loaded scene. A path "a/b/c" names c whose
  // parent is b whose parent is a; a leading "/" anchors a at a scene root. The reference
  // keeps the path, so using it empty says what was looked for.
  Ref<SceneObject> find(std::string_view name_or_path) const;
  Ref<SceneObject> find_tagged(std::string_view tag) const;
  // Every object with this name, active or not, in creation order.
  const std::vector<SceneObject*>& objects_named(std::string_view name) const;

  // The camera the scene data marks as main (on an active object), or nullptr.
  Camera* main_camera() const;
  // The camera drawing right now; nullptr outside the cameras' drawing.
  Camera* current_camera() const { return current_camera_; }

  // Class-wide fields of a behaviour type: one copy per World, made on first use.
  template <class Fields>
  Fields& class_fields() {
    auto& slot = class_fields_[std::type_index(typeid(Fields))];
    if (!slot) slot = std::make_shared<Fields>();
    return *static_cast<Fields*>(slot.get());
  }

  // Runs behaviour code of `who` through the error door: an error is logged, not passed on.
  template <class F>
  void guarded(const Component* who, std::string_view door, F&& f) {
    through_door(log_, who, door, std::forward<F>(f));
  }

  // Sequences.
  void start_sequence(Behaviour& owner, Sequence sequence) { sequences_.start(owner, std::move(sequence)); }
  size_t running_sequences() const { return sequences_.running(); }

  // Called at the very end of every frame, when its image is complete (the program writes
  // frames to files with it).
  void set_frame_listener(std::function<void()> f) { frame_listener_ = std::move(f); }

  // Destroyed objects are freed here, outside any walk of the tree.
  void flush_destroyed();

  // Internal hooks for SceneObject and SceneManager.
  void on_hierarchy_changed(SceneObject& root);
  void on_component_attached(SceneObject& object, Component& c);
  void on_renamed(SceneObject& object, const std::string& old_name);
  void on_retagged(SceneObject& object, const std::string& old_tag);
  void activate_scene(Scene& scene);
  void destroy_scene_objects(Scene& scene);
  Scene* building_scene() const { return building_; }
  void set_building_scene(Scene* s) { building_ = s; }

 private:
  struct Lists {
    std::vector<Behaviour*> start_up, per_frame, late_per_frame, after_camera_draw, gui_pass;
    std::vector<Camera*> cameras;
    std::vector<Component*> simulated;
  };
  SceneObject* find_object(std::string_view name_or_path) const;
  void rebuild_lists();
  void collect(SceneObject& o, Lists& l);
  void run_start_ups();
  void run_pass(std::vector<Behaviour*> Lists::*list, void (Behaviour::*hook)(), std::string_view name);
  void draw_cameras();
  void advance_components();
  void update_hierarchy(SceneObject& o, bool parent_active, std::vector<Behaviour*>& newly_active);
  void unindex(SceneObject& o);
  void destroy_tree(SceneObject& o);
  SceneObject& copy_tree(const SceneObject& original, SceneObject* parent, Scene* scene);

  WorldOptions options_;
  double frame_time_;
  double time_ = 0;
  uint64_t frame_ = 0;
  uint64_t next_id_ = 1;
  Log log_;
  Random random_;
  Gui gui_;
  Platform platform_;
  SceneManager scenes_;
  Scene* building_ = nullptr;
  Camera* current_camera_ = nullptr;

  std::unordered_map<uint64_t, std::unique_ptr<SceneObject>> objects_;
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Index = std::unordered_map<std::string, std::vector<SceneObject*>, StringHash, std::equal_to<>>;
  Index by_name_;
  Index by_tag_;

  Lists lists_;
  std::vector<Camera*> camera_order_;  // this frame's cameras by depth
  bool structure_dirty_ = true;
  std::unordered_map<std::type_index, std::shared_ptr<void>> class_fields_;
  std::function<void()> frame_listener_;
  // Last, so destroyed first: the sequences' frames may hold references into the rest.
  SequenceScheduler sequences_{*this};
};

}  // namespace eng
