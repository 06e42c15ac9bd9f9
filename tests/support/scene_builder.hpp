#pragma once
// Small scenes built in code for tests: a World with one loaded, active scene, helpers to
// add objects under it, to step frames to a time and to read a behaviour's dumped state.
#include <ostream>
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
  // Runs frames until the last frame run is at `seconds` of app time (or later).
  void run_until(double seconds) {
    while (world.frame() == 0 || world.time() < seconds - 1e-9) world.step();
  }
  // A field of a behaviour as its dump shows it (private state included).
  static eng::Json state(const eng::Component& c, const std::string& field) {
    return eng::Registry::global().dump(c).at(field);
  }
  bool logged(const std::string& text) const { return const_cast<eng::World&>(world).log().contains(text); }

  eng::World world;
};

// Registers a group of behaviour types in the program's registry, once per test program.
template <void (*Register)(eng::Registry&)>
void register_once() {
  static const bool done = (Register(eng::Registry::global()), true);
  (void)done;
}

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

// Readable failure messages for vectors and colours.
namespace glm {
template <length_t L, class T, qualifier Q>
void PrintTo(const vec<L, T, Q>& v, std::ostream* os) {
  *os << "(";
  for (length_t i = 0; i < L; ++i) *os << (i ? ", " : "") << v[i];
  *os << ")";
}
}  // namespace glm
namespace eng {
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace eng
