#pragma once
// Spins its object about its own forward axis at a speed drawn once at start-up, and lets
// it drift for good in a direction drawn then. Both amounts are per frame.
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace eng {
class Registry;
}  // namespace eng

namespace fa {

class RandomRotation : public eng::Behaviour {
 public:
  static constexpr const char* kind = "RandomRotation";

  float rotSpeed = 1;
  float driftSpeed = 1;
  // Drawn at start-up from the engine's shared random generator.
  float randomSpinSpeed = 0;     // in [-10, 10]
  eng::Vec3 randomDir{0, 0, 0};  // a unit direction

  void start_up() override;
  void per_frame() override;
};

void register_RandomRotation(eng::Registry& r);

}  // namespace fa
