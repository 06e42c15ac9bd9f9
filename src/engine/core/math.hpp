#pragma once
// Vectors, rotations and colours with the engine's conventions on top of glm:
// left-handed axes (x right, y up, z forward), angles in degrees, Euler angles applied
// z first, then x, then y, each about the parent's fixed axes (q = qy * qx * qz).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline const Quat kIdentity{1, 0, 0, 0};

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static Color from_bytes(int r, int g, int b, int a = 255);
  bool operator==(const Color&) const = default;
};
Color lerp_clamped(const Color& from, const Color& to, float t);

Quat angle_axis(float degrees, Vec3 axis);
Quat from_euler(Vec3 degrees);
// Each angle in [0, 360).
Vec3 to_euler(Quat q);
// Rotation whose forward (+z) axis points along `forward`, with `up` as the up hint.
Quat look_rotation(Vec3 forward, Vec3 up = kUp);
// Angle in degrees (0..180) of the rotation that turns `a` into `b`.
float angle_between(Quat a, Quat b);
// Unsigned angle in degrees between two vectors; 0 when either is (nearly) zero.
float angle_between(Vec3 a, Vec3 b);
float wrap_degrees(float degrees);

// Text forms used in log lines and labels.
std::string to_text(Vec3 v);
std::string to_text(float f);  // up to seven significant digits, no trailing zeros

}  // namespace eng
