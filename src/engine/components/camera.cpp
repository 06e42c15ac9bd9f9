/*
 * Works out the aspect ratio and draws on request through the platform's renderer.
 */
#include "engine/components/camera.hpp"

#include "engine/core/world.hpp"

namespace eng {

float Camera::aspect() const {
  // A target or screen of zero height is passed over, ending at 1, so nothing divides by zero.
  if (target_ && target_->height() > 0) return float(target_->width()) / float(target_->height());
  Screen& s = world().platform().screen();
  return s.height() > 0 ? float(s.width()) / float(s.height()) : 1.0f;
}

void Camera::render() {
  ++renders_;
  world().platform().renderer().draw_camera(world(), *this);
}

}  // namespace eng
