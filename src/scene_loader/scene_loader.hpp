#pragma once
// The scene loader: builds a scene's objects, components and field values from its JSON
// files through the type registry alone. See docs/scene-format.md.
#include <string>

#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "scene_loader/scene_folder.hpp"

namespace fa {

class SceneLoader {
 public:
  explicit SceneLoader(SceneFolder folder) : folder_(std::move(folder)) {}

  // Builds the scene named `scene.name` into `world` (whose building scene it is). Throws
  // SceneError naming the file, the object path and the problem; the objects made so far
  // belong to `scene`, which the caller then throws away.
  void build(eng::World& world, eng::Scene& scene) const;

  // Loads the scene into a scratch World without activating it; throws SceneError.
  void check(const std::string& name) const;

  // The builder for a World's scene manager.
  auto builder() const {
    return [this](eng::World& w, eng::Scene& s) { build(w, s); };
  }
  const SceneFolder& folder() const { return folder_; }

 private:
  SceneFolder folder_;
};

}  // namespace fa
