/*
 * Turns each live particle into two triangles facing the camera, from its age and the system's
 * settings. Birth time and object id seed a hash that picks its start point, drift and speed. Its
 * age then places it on that straight path, so nothing has to be remembered between frames.
 */
#include "platform/render/particle_sprites.hpp"

#include <cmath>
#include <cstdint>

#include "engine/core/scene_object.hpp"

namespace fa {

namespace {

// A well-mixed number in [0, 1) from a seed.
float unit_hash(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  x ^= x >> 33;
  // Keeps the top 24 bits, which a float holds exactly, so the result cannot round up to 1.
  return float(x >> 40) / float(1u << 24);
}

}  // namespace

std::vector<SpriteVertex> particle_triangles(const eng::ParticleSystem& system, const ParticleView& view) {
  std::vector<SpriteVertex> out;
  const eng::Transform& t = system.object().transform();
  eng::Vec3 origin = t.world_position();
  eng::Vec3 scale = glm::abs(t.lossy_scale());
  float unit = (scale.x + scale.y + scale.z) / 3;  // the system's size in the scene
  // Across the direction: the emitter's own right and up axes, both square to its forward.
  eng::Vec3 along = system.direction(), right = t.right(), up = t.up();
  const float lifetime = system.lifetime > 0 ? system.lifetime : 1;
  out.reserve(system.particle_ages().size() * 6);
  for (float age : system.particle_ages()) {
    // Whole milliseconds absorb small rounding differences in now - age, which would otherwise
    // give the particle a new seed from frame to frame.
    auto birth = static_cast<uint64_t>(std::llround((view.now - age) * 1000.0));
    uint64_t seed = birth * 0x9e3779b97f4a7c15ULL + system.object().id();
    float a = unit_hash(seed) * 6.2831853f, spread = unit_hash(seed + 1);
    float speed = system.speed * (0.67f + 0.67f * unit_hash(seed + 2));
    // The square root spreads the starts evenly over the disc; without it they would crowd the
    // centre.
    float b = unit_hash(seed + 3) * 6.2831853f, from = std::sqrt(unit_hash(seed + 4)) * system.radius;
    float life = age / lifetime;
    eng::Vec3 start = (right * std::cos(b) + up * std::sin(b)) * from;
    eng::Vec3 drift = (right * std::cos(a) + up * std::sin(a)) * (spread * 0.02f) + along * speed;
    eng::Vec3 p = origin + (start + drift * age) * unit;
    float half = unit * system.size * (1 + 0.5f * life);
    eng::Color c = system.color;
    c.a *= 1.0f - life;
    eng::Vec3 r = view.right * half, u = view.up * half;
    SpriteVertex v0{p - r - u, {0, 0}, c}, v1{p + r - u, {1, 0}, c}, v2{p + r + u, {1, 1}, c}, v3{p - r + u, {0, 1}, c};
    for (const SpriteVertex& v : {v0, v1, v2, v0, v2, v3}) out.push_back(v);
  }
  return out;
}

}  // namespace fa
