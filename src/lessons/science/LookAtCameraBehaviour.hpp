#pragma once
// Turns the object about the vertical to face the camera, keeping it level.
#include "engine/core/behaviour.hpp"

namespace eng {
class Camera;
class Registry;
}  // namespace eng

namespace fa {

class LookAtCameraBehaviour : public eng::Behaviour {
 public:
  static constexpr const char* kind = "LookAtCameraBehaviour";

  void per_frame() override;

 private:
  // The camera that is drawing, if one is; otherwise the main camera. The per-frame pass
  // runs while no camera draws, and the main camera is the one the pupil looks through.
  eng::Camera* facing() const;
};

void register_LookAtCameraBehaviour(eng::Registry& r);

}  // namespace fa
