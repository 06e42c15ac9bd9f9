#pragma once
// Small scenes built in code for tests: a World with one loaded, active scene, and helpers
// to add objects under it.
#include <string>

#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace test {

class TestWorld {
 public:
  explicit TestWorld(eng::WorldOptions options = {}) : world(options) {
    world.scenes().add_scene("test", [](eng::World&, eng::Scene&) {});
    world.scenes().load("test");
  }
  eng::SceneObject& make(const std::string& name, eng::SceneObject* parent = nullptr, bool active = true) {
    eng::SceneObject& o = world.create_object(name, parent);
    if (!active) o.set_active(false);
    return o;
  }
  // Builds a chain "a/b/c" (creating what is missing) and returns the last object.
  eng::SceneObject& path(const std::string& p);
  void frames(int n) { world.run_frames(n); }
  bool logged(const std::string& text) const { return const_cast<eng::World&>(world).log().contains(text); }

  eng::World world;
};

inline eng::SceneObject& TestWorld::path(const std::string& p) {
  eng::SceneObject* parent = nullptr;
  size_t start = 0;
  while (true) {
    size_t slash = p.find('/', start);
    std::string seg = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    eng::SceneObject* next = nullptr;
    if (parent) {
      next = parent->child_named(seg).get();
    } else {
      for (eng::SceneObject* o : world.objects_named(seg))
        if (!o->parent()) next = o;
    }
    if (!next) next = &world.create_object(seg, parent);
    parent = next;
    if (slash == std::string::npos) return *parent;
    start = slash + 1;
  }
}

}  // namespace test
