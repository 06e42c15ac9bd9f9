/*
 * Builds triangle meshes in memory, as vertices with 16-bit indices, either from a built-in name
 * or from the text of an OBJ file. The built-in shapes are put together by two helpers, one for
 * flat four-cornered faces and one for round solids, which append to a mesh and number their
 * corners from its current vertex count. The OBJ reader instead gives each triangle three vertices
 * of its own. No state is kept between calls and nothing here talks to the graphics API.
 */
#include "platform/render/mesh_shapes.hpp"

#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>

namespace fa {

namespace {

using eng::Vec2;
using eng::Vec3;

// A round takes kRoundSegments + 1 points, since the first and last share a place but carry u = 0
// and u = 1.
constexpr int kRoundSegments = 24;
constexpr int kSphereRings = 14;

// u and v are half the face's sides: u = (0.5, 0, 0) spans one unit. The normal is stored as
// given, not worked out; the callers here choose u and v so that it points against cross(u, v).
void add_face(MeshShape& m, Vec3 centre, Vec3 u, Vec3 v, Vec3 normal) {
  auto base = static_cast<uint16_t>(m.vertices.size());
  m.vertices.push_back({centre - u - v, normal, {0, 0}});
  m.vertices.push_back({centre + u - v, normal, {1, 0}});
  m.vertices.push_back({centre + u + v, normal, {1, 1}});
  m.vertices.push_back({centre - u + v, normal, {0, 1}});
  for (uint16_t i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(static_cast<uint16_t>(base + i));
}

MeshShape cube() {
  MeshShape m;
  const float h = 0.5f;
  add_face(m, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
  add_face(m, {0, 0, h}, {-h, 0, 0}, {0, h, 0}, {0, 0, 1});
  add_face(m, {h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
  add_face(m, {-h, 0, 0}, {0, 0, -h}, {0, h, 0}, {-1, 0, 0});
  add_face(m, {0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
  add_face(m, {0, -h, 0}, {h, 0, 0}, {0, 0, -h}, {0, -1, 0});
  return m;
}

MeshShape sphere() {
  MeshShape m;
  for (int ring = 0; ring <= kSphereRings; ++ring) {
    float v = float(ring) / kSphereRings, theta = v * std::numbers::pi_v<float>;
    for (int seg = 0; seg <= kRoundSegments; ++seg) {
      float u = float(seg) / kRoundSegments, phi = u * 2 * std::numbers::pi_v<float>;
      Vec3 n(std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi));
      m.vertices.push_back({n * 0.5f, n, {u, v}});
    }
  }
  const int row = kRoundSegments + 1;
  for (int ring = 0; ring < kSphereRings; ++ring)
    for (int seg = 0; seg < kRoundSegments; ++seg) {
      // a is a point of one ring and b the one above it: ring 1, segment 2 gives a = 27 and b =
      // 52, so the triangles are 27, 52, 28 and 28, 52, 53.
      auto a = static_cast<uint16_t>(ring * row + seg), b = static_cast<uint16_t>(a + row);
      for (uint16_t i : {a, b, uint16_t(a + 1), uint16_t(a + 1), b, uint16_t(b + 1)}) m.indices.push_back(i);
    }
  return m;
}

// A closed round solid along z between z0 and z1, radius r0 at z0 and r1 at z1 (a cone
// when one is zero).
void add_round(MeshShape& m, float z0, float z1, float r0, float r1) {
  auto base = static_cast<uint16_t>(m.vertices.size());
  // The side's normal leans towards the narrower end: the arrow's head has (0.22 - 0) / 0.35,
  // about 0.63, and a cylinder 0. z0 and z1 must differ, or this divides by zero.
  float slope = (r0 - r1) / (z1 - z0);
  for (int seg = 0; seg <= kRoundSegments; ++seg) {
    float u = float(seg) / kRoundSegments, phi = u * 2 * std::numbers::pi_v<float>;
    float c = std::cos(phi), s = std::sin(phi);
    Vec3 n = glm::normalize(Vec3(c, s, slope));
    m.vertices.push_back({{c * r0, s * r0, z0}, n, {u, 0}});
    m.vertices.push_back({{c * r1, s * r1, z1}, n, {u, 1}});
  }
  for (int seg = 0; seg < kRoundSegments; ++seg) {
    auto a = static_cast<uint16_t>(base + 2 * seg);
    for (uint16_t i : {a, uint16_t(a + 1), uint16_t(a + 2), uint16_t(a + 2), uint16_t(a + 1), uint16_t(a + 3)})
      m.indices.push_back(i);
  }
  struct Cap {
    float z, r, nz;
  };
  for (Cap cap : {Cap{z0, r0, -1.0f}, Cap{z1, r1, 1.0f}}) {
    float z = cap.z, r = cap.r, nz = cap.nz;
    // The caps have vertices of their own because their normals point along z; sharing the side's
    // would shade the rim as if it were rounded. A zero radius is a cone's tip and needs no cap.
    if (r <= 0) continue;
    auto centre = static_cast<uint16_t>(m.vertices.size());
    m.vertices.push_back({{0, 0, z}, {0, 0, nz}, {0.5f, 0.5f}});
    for (int seg = 0; seg <= kRoundSegments; ++seg) {
      float phi = float(seg) / kRoundSegments * 2 * std::numbers::pi_v<float>;
      float c = std::cos(phi), s = std::sin(phi);
      m.vertices.push_back({{c * r, s * r, z}, {0, 0, nz}, {0.5f + 0.5f * c, 0.5f + 0.5f * s}});
    }
    for (int seg = 0; seg < kRoundSegments; ++seg)
      for (int i : {0, seg + 1, seg + 2}) m.indices.push_back(static_cast<uint16_t>(centre + i));
  }
}

MeshShape cylinder() {
  MeshShape m;
  add_round(m, -1, 1, 0.5f, 0.5f);
  // Made along z; the cylinder stands along y: (x, y, z) -> (x, z, -y) keeps the handedness.
  for (MeshVertex& v : m.vertices) {
    v.position = {v.position.x, v.position.z, -v.position.y};
    v.normal = {v.normal.x, v.normal.z, -v.normal.y};
  }
  return m;
}

MeshShape arrow() {
  MeshShape m;
  add_round(m, -0.5f, 0.15f, 0.08f, 0.08f);
  add_round(m, 0.15f, 0.5f, 0.22f, 0.0f);
  return m;
}

}  // namespace

MeshShape mesh_shape(const std::string& kind) {
  if (kind == "quad") {
    MeshShape m;
    add_face(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    return m;
  }
  if (kind == "plane") {
    MeshShape m;
    add_face(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, 1, 0});
    return m;
  }
  if (kind == "cube") return cube();
  if (kind == "sphere") return sphere();
  if (kind == "cylinder") return cylinder();
  if (kind == "arrow") return arrow();
  return {};
}

bool is_mesh_file(const std::string& kind) { return kind.size() > 4 && kind.ends_with(".obj"); }

namespace {

// The vertex index of one corner of an OBJ face ("7", "7/2", "7//3", "-1"), 0-based.
bool corner_index(const std::string& corner, long count, long& index) {
  try {
    long i = std::stol(corner.substr(0, corner.find('/')));
    // OBJ counts from 1, and negative numbers count back from the latest point: with 8 points, "7"
    // gives 6 and "-1" gives 7. "0" gives 8, which the range test below refuses.
    index = i > 0 ? i - 1 : count + i;
  } catch (const std::exception&) {
    return false;
  }
  return index >= 0 && index < count;
}

void add_flat_triangle(MeshShape& m, Vec3 a, Vec3 b, Vec3 c) {
  Vec3 n = glm::cross(b - a, c - a);
  float length = glm::length(n);
  // A triangle without area has no direction, so it gets an upward normal instead of a division by
  // zero.
  n = length > 0 ? n / length : Vec3(0, 1, 0);
  for (Vec3 p : {a, b, c}) {
    m.indices.push_back(static_cast<uint16_t>(m.vertices.size()));
    m.vertices.push_back({p, n, {p.x, p.z}});
  }
}

}  // namespace

MeshShape mesh_from_obj(const std::string& text, std::string& error) {
  constexpr size_t kMaxVertices = std::numeric_limits<uint16_t>::max();
  std::vector<Vec3> points;
  MeshShape m;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "v") {
      Vec3 p;
      if (!(words >> p.x >> p.y >> p.z))
        return error = "line " + std::to_string(number) + ": a bad vertex", MeshShape{};
      points.push_back(p);
    } else if (kind == "f") {
      std::vector<long> corners;
      for (std::string corner; words >> corner;) {
        long i = 0;
        if (!corner_index(corner, long(points.size()), i))
          return error = "line " + std::to_string(number) + ": no vertex '" + corner + "'", MeshShape{};
        corners.push_back(i);
      }
      // Five corners give triangles 0 1 2, 0 2 3 and 0 3 4; fewer than three corners give none.
      for (size_t k = 2; k < corners.size(); ++k)  // a polygon is fanned from its first corner
        add_flat_triangle(m, points[corners[0]], points[corners[k - 1]], points[corners[k]]);
      // The 16-bit indices may already have wrapped while this face was added, so the whole mesh
      // is dropped, not just the face.
      if (m.vertices.size() > kMaxVertices) return error = "more than 65535 corners", MeshShape{};
    }
  }
  if (m.indices.empty()) error = "no face";
  return m;
}

}  // namespace fa
