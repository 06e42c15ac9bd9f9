#include "engine/core/random.hpp"

#include <cmath>

namespace eng {

float Random::range(float lo, float hi) {
  // 24 random bits over [0, 2^24] inclusive gives both ends a chance, evenly spaced.
  uint64_t r = gen_() % ((1u << 24) + 1);
  return lo + (hi - lo) * static_cast<float>(static_cast<double>(r) / (1u << 24));
}

Vec3 Random::on_unit_sphere() {
  float z = range(-1.0f, 1.0f);
  float a = range(0.0f, 6.2831853f);
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

}  // namespace eng
