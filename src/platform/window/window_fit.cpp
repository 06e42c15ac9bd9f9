/*
 * Fits by one scale for both sides, the smaller of the width and height ratios. fit_view's
 * rectangle is what window_to_screen takes to undo that scaling for a click.
 */
#include "platform/window/window_fit.hpp"

#include <algorithm>
#include <cmath>

namespace fa {

// A 1080x1920 screen in a 1600x900 room gets scale 900/1920 = 0.46875, so 506x900.
Size fit_window(Size screen, Size room) {
  if (screen.width <= 0 || screen.height <= 0) return {1, 1};
  double scale = 1.0;
  if (room.width > 0) scale = std::min(scale, double(room.width) / screen.width);
  if (room.height > 0) scale = std::min(scale, double(room.height) / screen.height);
  return {std::max(1, int(std::lround(screen.width * scale))), std::max(1, int(std::lround(screen.height * scale)))};
}

View fit_view(Size screen, Size window) {
  if (screen.width <= 0 || screen.height <= 0) return {0, 0, window.width, window.height};
  double scale = std::min(double(window.width) / screen.width, double(window.height) / screen.height);
  int w = std::clamp(int(std::lround(screen.width * scale)), 1, std::max(window.width, 1));
  int h = std::clamp(int(std::lround(screen.height * scale)), 1, std::max(window.height, 1));
  return {(window.width - w) / 2, (window.height - h) / 2, w, h};
}

bool window_to_screen(int x, int y, View view, Size screen, ScreenPoint& point) {
  if (x < view.x || y < view.y || x >= view.x + view.width || y >= view.y + view.height) return false;
  float sx = float(screen.width) / float(view.width), sy = float(screen.height) / float(view.height);
  // The half pixel aims at the pixel's centre: with a 200-pixel screen shown 100 high, the top row
  // maps to y = 200 - 0.5 * 2 = 199.
  point = {(float(x - view.x) + 0.5f) * sx, float(screen.height) - (float(y - view.y) + 0.5f) * sy};
  return true;
}

}  // namespace fa
