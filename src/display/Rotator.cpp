/*
 * Turns the object about its own position, so it does not move; at 30 frames per second the
 * default Rate of 0.25 gives 0.5 degrees per frame.
 */
#include "display/Rotator.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void Rotator::per_frame() {
  eng::Transform& t = transform();
  eng::Vec3 axis = rotateVertically ? t.up() : t.forward();
  t.rotate_around(t.world_position(), axis, Rate * delta_time() * 60);
}

void register_Rotator(eng::Registry& r) {
  r.add<Rotator>().field("Rate", &Rotator::Rate).field("rotateVertically", &Rotator::rotateVertically);
}

}  // namespace fa
