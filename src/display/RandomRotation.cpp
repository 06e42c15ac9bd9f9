/*
 * Draws a spin and a drift direction once, then applies both as fixed steps on each frame, so a
 * higher frame rate makes the motion faster.
 */
#include "display/RandomRotation.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void RandomRotation::start_up() {
  randomSpinSpeed = world().random().range(-10, 10);
  randomDir = world().random().on_unit_sphere();
}

void RandomRotation::per_frame() {
  eng::Transform& t = transform();
  // With rotSpeed 1 and a drawn spin of 10 this is half a degree per frame; below, a driftSpeed of
  // 1 moves one unit in 150 frames.
  t.rotate_around(t.world_position(), t.forward(), rotSpeed * randomSpinSpeed / 20);
  t.set_world_position(t.world_position() + randomDir * driftSpeed / 150.0f);
}

void register_RandomRotation(eng::Registry& r) {
  r.add<RandomRotation>()
      .field("rotSpeed", &RandomRotation::rotSpeed)
      .field("driftSpeed", &RandomRotation::driftSpeed)
      .state("randomSpinSpeed", &RandomRotation::randomSpinSpeed)
      .state("randomDir", &RandomRotation::randomDir);
}

}  // namespace fa
