#pragma once
// Shared by the display tests: a test world with the display behaviours registered, cameras
// made in one call, and the dumped state of a behaviour.
#include <string>

#include "display/register_display.hpp"
#include "engine/components/camera.hpp"
#include "engine/core/registry.hpp"
#include "support/scene_builder.hpp"

namespace test {

class DisplayWorld : public TestWorld {
 public:
  explicit DisplayWorld(eng::WorldOptions options = {}) : TestWorld(options) {
    static const bool registered = (fa::register_display(eng::Registry::global()), true);
    (void)registered;
  }
  eng::Camera& camera(const std::string& name, const std::string& tag = "", eng::SceneObject* parent = nullptr) {
    eng::SceneObject& o = make(name, parent);
    if (!tag.empty()) o.set_tag(tag);
    return o.add<eng::Camera>();
  }
  void screen(int w, int h) { world.platform().screen().set_size(w, h); }
  // Runs frames until the last frame run is at `seconds` of app time (or later).
  void run_until(double seconds) {
    while (world.frame() == 0 || world.time() < seconds - 1e-9) world.step();
  }
  // A field of a behaviour as its dump shows it (private state included).
  static eng::Json state(const eng::Component& c, const std::string& field) {
    return eng::Registry::global().dump(c).at(field);
  }
  static eng::Vec3 vec(const eng::Json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
  }
};

}  // namespace test
