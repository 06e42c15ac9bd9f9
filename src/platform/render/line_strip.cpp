/*
 * Builds the triangles of a line as a flat list, three vertices each. Points are first brought
 * into world space and measured along the line, and that distance picks the width and colour at
 * each point. Every segment long enough to have a direction becomes a quad turned to the eye, and
 * discs for joins and caps follow. Fewer than two points give nothing.
 */
#include "platform/render/line_strip.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fa {

namespace {

using eng::Color;
using eng::Vec3;

Color tint(Color a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A disc of radius r at p facing the eye, as a fan of `segments` triangles.
void add_disc(std::vector<SpriteVertex>& out, Vec3 p, Vec3 right, Vec3 up, float r, Color c, int segments) {
  // Every vertex takes the middle of the texture, so a disc shows a single texel colour.
  for (int i = 0; i < segments; ++i) {
    float a0 = float(i) / segments * 2 * std::numbers::pi_v<float>,
          a1 = float(i + 1) / segments * 2 * std::numbers::pi_v<float>;
    out.push_back({p, {0.5f, 0.5f}, c});
    out.push_back({p + (right * std::cos(a0) + up * std::sin(a0)) * r, {0.5f, 0.5f}, c});
    out.push_back({p + (right * std::cos(a1) + up * std::sin(a1)) * r, {0.5f, 0.5f}, c});
  }
}

// A unit vector across the line as the eye sees it. When the line points straight at the eye the
// cross product vanishes, so a fixed axis not nearly parallel to the line stands in.
Vec3 side_of(Vec3 direction, Vec3 to_eye) {
  Vec3 s = glm::cross(direction, to_eye);
  float len = glm::length(s);
  if (len < 1e-8f)
    s = glm::cross(direction, std::abs(direction.y) < 0.9f ? eng::kUp : eng::kRight), len = glm::length(s);
  return len < 1e-8f ? eng::kRight : s / len;
}

}  // namespace

std::vector<SpriteVertex> line_triangles(const eng::LineRenderer& line, const eng::Mat4& to_world, Vec3 eye) {
  std::vector<SpriteVertex> out;
  const long n = line.position_count();
  if (n < 2) return out;
  std::vector<Vec3> p(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) {
    Vec3 q = line.position(i);
    p[size_t(i)] = line.world_space ? q : Vec3(to_world * eng::Vec4(q, 1));
  }
  std::vector<float> along(p.size(), 0);
  for (size_t i = 1; i < p.size(); ++i) along[i] = along[i - 1] + glm::distance(p[i - 1], p[i]);
  // A total of 1 avoids dividing by zero when all points coincide.
  const float total = along.back() > 0 ? along.back() : 1;
  Color material = line.material ? line.material->color : Color::white();
  auto color_at = [&](size_t i) { return tint(line.color_gradient().evaluate(along[i] / total), material); };
  auto width_at = [&](size_t i) {
    // Widths 0.1 to 0.3 with multiplier 2 give 0.4 halfway.
    float t = along[i] / total;
    return (line.start_width + (line.end_width - line.start_width) * t) * line.width_multiplier;
  };
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    Vec3 d = p[i + 1] - p[i];
    // Coincident points have no direction to normalise.
    if (glm::length(d) < 1e-9f) continue;
    d = glm::normalize(d);
    Vec3 mid = (p[i] + p[i + 1]) * 0.5f;
    // One side vector, taken at the middle, serves both ends and keeps the quad from twisting.
    Vec3 s = side_of(d, eye - mid);
    Vec3 a0 = p[i] - s * (width_at(i) * 0.5f), a1 = p[i] + s * (width_at(i) * 0.5f);
    Vec3 b0 = p[i + 1] - s * (width_at(i + 1) * 0.5f), b1 = p[i + 1] + s * (width_at(i + 1) * 0.5f);
    Color ca = color_at(i), cb = color_at(i + 1);
    for (const SpriteVertex& v :
         {SpriteVertex{a0, {0, 0}, ca}, SpriteVertex{b0, {1, 0}, cb}, SpriteVertex{b1, {1, 1}, cb},
          SpriteVertex{a0, {0, 0}, ca}, SpriteVertex{b1, {1, 1}, cb}, SpriteVertex{a1, {0, 1}, ca}})
      out.push_back(v);
  }
  // Round joins and caps: a disc facing the eye fills the gap at each point.
  auto disc_at = [&](size_t i, int vertices) {
    if (vertices <= 0) return;
    Vec3 to_eye = eye - p[i];
    Vec3 fwd = glm::length(to_eye) > 1e-8f ? glm::normalize(to_eye) : -eng::kForward;
    Vec3 right = side_of(eng::kUp, fwd), up = glm::normalize(glm::cross(fwd, right));
    // One vertex asks for 6 segments, five for 14, and fourteen or more stop at 32.
    add_disc(out, p[i], right, up, width_at(i) * 0.5f, color_at(i), std::clamp(vertices * 2 + 4, 6, 32));
  };
  for (size_t i = 1; i + 1 < p.size(); ++i) disc_at(i, line.corner_vertices);
  disc_at(0, line.end_cap_vertices);
  disc_at(p.size() - 1, line.end_cap_vertices);
  return out;
}

}  // namespace fa
