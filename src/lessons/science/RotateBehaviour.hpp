#pragma once
// Turns the object at a steady rate about its own axes.
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace eng {
class Registry;
}

namespace fa {

class RotateBehaviour : public eng::Behaviour {
 public:
  static constexpr const char* kind = "RotateBehaviour";

  // Degrees per second about the own x, y and z axes, applied as one turn.
  eng::Vec3 RotationAmount{0, 0, 0};

  void per_frame() override;
};

void register_RotateBehaviour(eng::Registry& r);

}  // namespace fa
