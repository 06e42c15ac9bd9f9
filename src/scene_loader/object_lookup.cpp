/*
 * Runs the engine's path search from different starting points. One look-up offers a single
 * scene's roots; the other picks its starting points by the form of the first segment.
 */
#include "scene_loader/object_lookup.hpp"

#include <vector>

#include "engine/core/object_path.hpp"

namespace fa {

namespace {

constexpr eng::PathRules kSceneFiles{eng::PathRules::Reach::any, true};
constexpr eng::PathRules kScripts{eng::PathRules::Reach::active_first, true};

bool in_loaded_scene(const eng::SceneObject& o, const eng::SceneManager& scenes) {
  for (auto& scene : scenes.loaded())
    if (o.scene() == scene.get()) return true;
  return false;
}

}  // namespace

eng::SceneObject* find_in_scene(const eng::Scene& scene, std::string_view path) {
  eng::PathSearch search(path, kSceneFiles);
  search.among(scene.roots);
  return search.result();
}

eng::SceneObject* find_loaded(const eng::World& world, std::string_view path) {
  const eng::SceneManager& scenes = const_cast<eng::World&>(world).scenes();
  eng::PathSearch search(path, kScripts);
  if (!search.well_formed()) return nullptr;
  if (search.anchored()) {
    std::vector<eng::SceneObject*> roots;
    // Joined into one list so that an index runs on from one scene's roots into the next's.
    for (auto& scene : scenes.loaded()) roots.insert(roots.end(), scene->roots.begin(), scene->roots.end());
    search.among(roots);
  } else if (search.first_index()) {
    if (!scenes.loaded().empty()) search.among(scenes.loaded().back()->roots);
  } else {
    // Names are looked up across the world, so objects outside the loaded scenes are filtered out
    // here.
    for (eng::SceneObject* o : world.objects_named(search.first_segment()))
      if (in_loaded_scene(*o, scenes)) search.from(*o);
  }
  return search.result();
}

}  // namespace fa
