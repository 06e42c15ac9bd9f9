#pragma once
// The engine's shared random generator: seeded, so a run with the same seed repeats.
#include <cstdint>
#include <random>

#include "engine/core/math.hpp"

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }
  // Uniform in [lo, hi], both ends included.
  float range(float lo, float hi);
  // Uniform direction on the unit sphere.
  Vec3 on_unit_sphere();

 private:
  std::mt19937_64 gen_;
};

}  // namespace eng
