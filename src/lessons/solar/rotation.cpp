/*
 * Turns its object a little each frame, by the three registered speeds multiplied by the time the
 * frame took.
 */
#include "lessons/solar/rotation.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"

namespace fa {

void rotation::per_frame() {
  // At the default 5 degrees per second about y, a frame of 0.02 s turns the object by 0.1
  // degrees, and 50 such frames by 5. Without the factor the spin would speed up with the frame
  // rate.
  transform().rotate_self(eng::Vec3{RotationSpeedX, RotationSpeedY, RotationSpeedZ} * delta_time());
}

void register_rotation(eng::Registry& r) {
  r.add<rotation>()
      .field("RotationSpeedX", &rotation::RotationSpeedX)
      .field("RotationSpeedY", &rotation::RotationSpeedY)
      .field("RotationSpeedZ", &rotation::RotationSpeedZ);
}

}  // namespace fa
