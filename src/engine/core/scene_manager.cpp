/*
 * Loads and unloads scenes at once, or after a delay through pending operations that poll
 * completes. Both kinds of load check the build list first and end in replace_all_with, which
 * swaps the new scene for all the loaded ones. Scenes taken out of use have their objects
 * destroyed and are kept in unloaded_.
 */
#include "engine/core/scene_manager.hpp"

#include <algorithm>

#include "engine/core/world.hpp"

namespace eng {

SceneManager::~SceneManager() = default;

void SceneManager::add_scene(const std::string& name, Builder b) {
  // Adding a name twice keeps one build list entry but stores both builders; replace_all_with then
  // uses the later one.
  if (build_index(name) < 0) build_list_.push_back(name);
  own_builders_.emplace_back(name, std::move(b));
}

int SceneManager::build_index(const std::string& name) const {
  auto it = std::find(build_list_.begin(), build_list_.end(), name);
  return it == build_list_.end() ? -1 : static_cast<int>(it - build_list_.begin());
}

double SceneManager::active_scene_load_time() const {
  Scene* s = active_scene();
  return s ? s->load_time : 0;
}

bool SceneManager::load(const std::string& name) {
  if (build_index(name) < 0) {
    world_.log().error("scene '" + name + "' is not in the build list");
    return false;
  }
  return replace_all_with(name);
}

bool SceneManager::load(int index) {
  if (index < 0 || index >= static_cast<int>(build_list_.size())) {
    world_.log().error("no scene with build index " + std::to_string(index));
    return false;
  }
  return replace_all_with(build_list_[static_cast<size_t>(index)]);
}

// Builds the new scene first, so a scene that cannot be built changes nothing; then the
// loaded scenes are destroyed and the new one is activated.
bool SceneManager::replace_all_with(const std::string& name) {
  auto scene = std::make_unique<Scene>();
  scene->name = name;
  scene->build_index = build_index(name);
  Builder* builder = &builder_;
  // There is no break, so the last builder added under this name wins; builder_ serves names that
  // have none of their own.
  for (auto& [n, b] : own_builders_)
    if (n == name) builder = &b;
  // Remembered and restored on both exits, so a load started while another scene is being built
  // leaves that outer build in place.
  Scene* previous_building = world_.building_scene();
  world_.set_building_scene(scene.get());
  try {
    if (!*builder) throw std::runtime_error("no way to build it");
    (*builder)(world_, *scene);
  } catch (const std::exception& e) {
    world_.destroy_scene_objects(*scene);
    world_.set_building_scene(previous_building);
    unloaded_.push_back(std::move(scene));
    world_.log().error("cannot load scene '" + name + "': " + e.what());
    return false;
  }
  world_.set_building_scene(previous_building);

  // The list is emptied before any object is destroyed, so code run by the destruction no longer
  // finds the old scenes in loaded_.
  auto old = std::move(loaded_);
  loaded_.clear();
  for (auto& s : old) {
    world_.destroy_scene_objects(*s);
    unloaded_.push_back(std::move(s));
  }
  scene->load_time = world_.time();
  Scene& fresh = *scene;
  loaded_.push_back(std::move(scene));
  world_.activate_scene(fresh);
  return true;
}

bool SceneManager::unload(const std::string& name) {
  // The last loaded scene cannot be unloaded, only replaced.
  if (loaded_.size() <= 1) return false;
  auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](auto& s) { return s->name == name; });
  if (it == loaded_.end()) return false;
  auto scene = std::move(*it);
  loaded_.erase(it);
  world_.destroy_scene_objects(*scene);
  unloaded_.push_back(std::move(scene));
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::load_async(const std::string& name) {
  if (build_index(name) < 0) {
    world_.log().error("scene '" + name + "' is not in the build list");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->scene = name;
  op->start = world_.time();
  op->duration = async_duration_;
  op->clock = world_.clock();
  pending_.push_back(op);
  return op;
}

void SceneManager::poll() {
  // Works on a copy because a load may request another one and change pending_; that request waits
  // for a later poll.
  auto due = pending_;
  for (auto& op : due) {
    // A load started at 2.0 with duration 0.5 is due at 2.5, with a tiny allowance for rounding.
    if (world_.time() + 1e-9 < op->start + op->duration) continue;
    std::erase(pending_, op);
    replace_all_with(op->scene);
    op->done = true;
  }
}

}  // namespace eng
