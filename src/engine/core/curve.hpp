#pragma once
// An easing curve: keys with in and out tangents, evaluated with cubic Hermite segments.
// Before the first key and after the last the curve holds the end values.
#include <vector>

namespace eng {

struct CurveKey {
  float time = 0, value = 0, in_tangent = 0, out_tangent = 0;
};

class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<CurveKey> keys);
  static Curve linear(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
  static Curve ease_in_out(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
  static Curve constant(float v);

  float evaluate(float t) const;
  const std::vector<CurveKey>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<CurveKey> keys_;  // sorted by time
};

}  // namespace eng
