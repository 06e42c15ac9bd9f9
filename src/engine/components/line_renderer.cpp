/*
 * Evaluates a line's gradient by blending between neighbouring keys, colours and alpha separately,
 * and rewrites it when a start or end colour is set.
 */
#include "engine/components/line_renderer.hpp"

#include <algorithm>

namespace eng {

namespace {
// Keys must be in ascending time. Outside their span the nearest end key holds; alpha 1 at 0 and 0
// at 1 gives 0.75 at t = 0.25.
template <class Key, class V, class Get>
V sample(const std::vector<Key>& keys, float t, Get get, V fallback) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].time) {
      float span = keys[i].time - keys[i - 1].time;
      float f = span > 0 ? (t - keys[i - 1].time) / span : 1;
      return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
    }
  return get(keys.back());
}
}  // namespace

Color Gradient::evaluate(float t) const {
  Vec3 rgb = sample(
      colors, t, [](const GradientColorKey& k) { return Vec3(k.color.r, k.color.g, k.color.b); }, Vec3(1, 1, 1));
  float a = sample(
      alphas, t, [](const GradientAlphaKey& k) { return k.alpha; }, 1.0f);
  return {rgb.x, rgb.y, rgb.z, a};
}

void LineRenderer::set_position_count(long n) { positions_.resize(static_cast<size_t>(std::max(0L, n)), Vec3(0)); }

// Start and end colours replace the gradient with a two-key one, as a line has only the
// one colour description.
void LineRenderer::set_start_color(Color c) {
  // Read before the assignment, because the end colour is computed from the gradient being
  // replaced.
  Color e = end_color();
  gradient_ = {{{c, 0}, {e, 1}}, {{c.a, 0}, {e.a, 1}}};
}

void LineRenderer::set_end_color(Color c) {
  Color s = start_color();
  gradient_ = {{{s, 0}, {c, 1}}, {{s.a, 0}, {c.a, 1}}};
}

}  // namespace eng
