#pragma once
// Gives its object the render camera's world rotation after each camera has drawn, once a
// tracker knows the camera.
#include "engine/core/behaviour.hpp"

namespace eng {
class Registry;
}  // namespace eng

namespace fa {

class MirrorMainCamera : public eng::Behaviour {
 public:
  static constexpr const char* kind = "MirrorMainCamera";
  void after_camera_draw() override;
};

void register_MirrorMainCamera(eng::Registry& r);

}  // namespace fa
