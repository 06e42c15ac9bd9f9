#pragma once
// Turns the object about the vertical to face the camera that is drawing, keeping it level.
#include "engine/core/behaviour.hpp"

namespace eng {
class Registry;
}

namespace fa {

class LookAtCameraBehaviour : public eng::Behaviour {
 public:
  static constexpr const char* kind = "LookAtCameraBehaviour";

  // Acts only while a camera is drawing; the engine reports none during the per-frame
  // pass, so in the frame loop this hook does nothing.
  void per_frame() override;
};

void register_LookAtCameraBehaviour(eng::Registry& r);

}  // namespace fa
