/*
 * Scales all three rates by the frame's duration: 90 about y over a 0.5 s frame turns 45 degrees.
 */
#include "lessons/science/RotateBehaviour.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"

namespace fa {

void RotateBehaviour::per_frame() { transform().rotate_self(RotationAmount * delta_time()); }

void register_RotateBehaviour(eng::Registry& r) {
  r.add<RotateBehaviour>().field("RotationAmount", &RotateBehaviour::RotationAmount);
}

}  // namespace fa
