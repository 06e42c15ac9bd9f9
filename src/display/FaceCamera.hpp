#pragma once
// A billboard: turns its object towards the render camera's side and stretches it upwards
// when the camera looks down steeply. Runs after each camera has drawn.
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace eng {
class Registry;
}  // namespace eng

namespace fa {

class FaceCamera : public eng::Behaviour {
 public:
  static constexpr const char* kind = "FaceCamera";

  bool DebugReport = false;

  void after_camera_draw() override;

  // The upward stretch for a direction towards the camera's side: 1 up to a 60-degree
  // angle from straight up, growing to 1.375 straight up (and for a zero direction).
  static float stretch_for(eng::Vec3 direction);

 private:
  friend void register_FaceCamera(eng::Registry& r);
  static float normalized_angle(eng::Vec3 direction);
  eng::Vec3 cameraDir{0, 0, 0};
};

void register_FaceCamera(eng::Registry& r);

}  // namespace fa
