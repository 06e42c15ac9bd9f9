/*
 * Turns by `speed` times the frame's duration about the own z axis: at 90, a 0.5 s frame adds 45
 * degrees.
 */
#include "lessons/science/JustRotate.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"

namespace fa {

void JustRotate::per_frame() {
  if (!canRotate) return;
  transform().rotate_self({0, 0, speed * delta_time()});
}

void register_JustRotate(eng::Registry& r) {
  r.add<JustRotate>().field("canRotate", &JustRotate::canRotate).field("speed", &JustRotate::speed);
}

}  // namespace fa
