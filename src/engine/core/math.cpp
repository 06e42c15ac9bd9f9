#include "engine/core/math.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;
}

Color Color::from_bytes(int r, int g, int b, int a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

Color lerp_clamped(const Color& from, const Color& to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Quat angle_axis(float degrees, Vec3 axis) { return glm::angleAxis(degrees * kDeg, glm::normalize(axis)); }

Quat from_euler(Vec3 d) { return angle_axis(d.y, kUp) * angle_axis(d.x, kRight) * angle_axis(d.z, kForward); }

float wrap_degrees(float degrees) {
  float w = std::fmod(degrees, 360.0f);
  if (w < 0) w += 360.0f;
  // Rounding can land a hair below 360; report it as a whole turn, i.e. 0.
  if (w >= 360.0f - 1e-4f) w = 0;
  return w;
}

Vec3 to_euler(Quat q) {
  // With R = Ry * Rx * Rz: R12 = -sin x, R10 = cos x sin z, R11 = cos x cos z,
  // R02 = sin y cos x, R22 = cos y cos x. glm matrices are indexed [column][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  if (std::fabs(sx) < 0.99999f) {
    z = std::atan2(m[0][1], m[1][1]);
    y = std::atan2(m[2][0], m[2][2]);
  } else {
    z = 0;  // gimbal lock: fold the z turn into y
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {wrap_degrees(x / kDeg), wrap_degrees(y / kDeg), wrap_degrees(z / kDeg)};
}

Quat look_rotation(Vec3 forward, Vec3 up) {
  if (glm::length(forward) < 1e-6f) return kIdentity;
  Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(std::fabs(f.z) < 0.9f ? kForward : kRight, f);
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float angle_between(Quat a, Quat b) {
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return 2.0f * std::acos(std::min(d, 1.0f)) / kDeg;
}

float angle_between(Vec3 a, Vec3 b) {
  float d = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (d < 1e-15f) return 0;
  return std::acos(std::clamp(glm::dot(a, b) / d, -1.0f, 1.0f)) / kDeg;
}

std::string to_text(Vec3 v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return buf;
}

std::string to_text(float f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", f);
  return buf;
}

}  // namespace eng
