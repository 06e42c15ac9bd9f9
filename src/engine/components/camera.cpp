#include "engine/components/camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"

namespace eng {

float Camera::aspect() const {
  int width = 0, height = 0;
  if (target_ && target_->height() > 0) {
    width = target_->width(), height = target_->height();
  } else {
    Screen& s = world().platform().screen();
    width = s.width(), height = s.height();
  }
  if (height <= 0) return 1.0f;
  PixelRect r = viewport_in(width, height);
  return float(r.width) / float(r.height);
}

bool Camera::draws_whole_view() const {
  return std::min(viewport_min.x, viewport_max.x) <= 0 && std::min(viewport_min.y, viewport_max.y) <= 0 &&
         std::max(viewport_min.x, viewport_max.x) >= 1 && std::max(viewport_min.y, viewport_max.y) >= 1;
}

// Fractions out of order or outside 0 to 1 are clamped and put in order, so a slip in the
// scene data draws a smaller view, never outside the target.
Camera::PixelRect Camera::viewport_in(int width, int height) const {
  auto edge = [](float f, int size) { return static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * size)); };
  int x0 = edge(std::min(viewport_min.x, viewport_max.x), width),
      x1 = edge(std::max(viewport_min.x, viewport_max.x), width);
  int y0 = edge(std::min(viewport_min.y, viewport_max.y), height),
      y1 = edge(std::max(viewport_min.y, viewport_max.y), height);
  x0 = std::min(x0, std::max(width - 1, 0)), y0 = std::min(y0, std::max(height - 1, 0));
  return {x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)};
}

void Camera::render() {
  ++renders_;
  world().platform().renderer().draw_camera(world(), *this);
}

}  // namespace eng
