/*
 * Builds easing curves from keys and evaluates them between the two keys around a time. Every
 * factory goes through the sorting constructor, because the binary search in evaluate needs keys
 * in time order.
 */
#include "engine/core/curve.hpp"

#include <algorithm>

namespace eng {

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero, so the slope is then 0.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::ease_in_out(float t0, float v0, float t1, float v1) { return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}); }

Curve Curve::constant(float v) { return Curve({{0, v, 0, 0}}); }

float Curve::evaluate(float t) const {
  if (keys_.empty()) return 0;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // The end checks leave t between the first and last key, so both hi and hi - 1 exist.
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const CurveKey& k) { return x < k.time; });
  const CurveKey& b = *hi;
  const CurveKey& a = *(hi - 1);
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  float s = (t - a.time) / span, s2 = s * s, s3 = s2 * s;
  // Tangents are per unit of time, hence the factor span below. The default ease_in_out gives
  // 0.15625 at 0.25.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.out_tangent + h01 * b.value + h11 * span * b.in_tangent;
}

}  // namespace eng
