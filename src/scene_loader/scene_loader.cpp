#include "scene_loader/scene_loader.hpp"

#include "scene_loader/scene_build.hpp"

namespace fa {

void SceneLoader::build(eng::World& world, eng::Scene& scene) const {
  if (!valid_scene_name(scene.name))
    throw SceneError("bad scene name '" + scene.name + "': use only letters, digits, '_' and '-'");
  SceneBuild(world, scene, folder_).run();
}

void SceneLoader::check(const std::string& name) const {
  // The scene record outlives the World, whose objects point at it.
  eng::Scene scene;
  scene.name = name;
  eng::World scratch;
  scratch.set_building_scene(&scene);
  build(scratch, scene);
  scratch.set_building_scene(nullptr);
}

}  // namespace fa
