#pragma once
// Shared by the display tests: a test world with the display behaviours registered and
// cameras made in one call.
#include <string>

#include "display/register_display.hpp"
#include "engine/components/camera.hpp"
#include "support/scene_builder.hpp"

namespace test {

class DisplayWorld : public TestWorld {
 public:
  explicit DisplayWorld(eng::WorldOptions options = {}) : TestWorld(options) { register_once<fa::register_display>(); }
  eng::Camera& camera(const std::string& name, const std::string& tag = "", eng::SceneObject* parent = nullptr) {
    eng::SceneObject& o = make(name, parent);
    if (!tag.empty()) o.set_tag(tag);
    return o.add<eng::Camera>();
  }
  void screen(int w, int h) { world.platform().screen().set_size(w, h); }
  static eng::Vec3 vec(const eng::Json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
  }
};

}  // namespace test
