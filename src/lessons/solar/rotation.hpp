#pragma once
// Keeps its object spinning about its own axes at a constant rate, whatever the frame rate.
#include "engine/core/behaviour.hpp"

namespace eng {
class Registry;
}

namespace fa {

class rotation : public eng::Behaviour {
 public:
  static constexpr const char* kind = "rotation";

  // Degrees per second about the object's own x, y and z axes.
  float RotationSpeedX = 0;
  float RotationSpeedY = 5;
  float RotationSpeedZ = 0;

  void per_frame() override;
};

void register_rotation(eng::Registry& r);

}  // namespace fa
