#pragma once
// The engine's simple meshes, in their object's local space (left-handed, x right, y up,
// z forward): quad 1 x 1 in the x-y plane facing -z; plane 1 x 1 in the x-z plane facing
// +y; cube 1 x 1 x 1; sphere of diameter 1; cylinder of diameter 1 and height 2 along y;
// arrow 1 long along +z. All centred on the origin.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace fa {

struct MeshVertex {
  eng::Vec3 position;
  eng::Vec3 normal;
  eng::Vec2 uv;
};

struct MeshShape {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;  // triangles
};

// The shape of a mesh kind; empty for a name it does not know.
MeshShape mesh_shape(const std::string& kind);

}  // namespace fa
