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

// A mesh kind that names a mesh file: a path ending in ".obj" inside the assets folder.
bool is_mesh_file(const std::string& kind);

// The triangles of a Wavefront OBJ text ("v x y z" and "f a b c ..." lines; other lines,
// texture and normal indices are passed over), each face lit flat by its own normal and
// textured from above (u, v = x, z). Empty, with the reason in `error`, for a text that
// has no face, refers to a missing vertex or has more vertices than one mesh can hold.
MeshShape mesh_from_obj(const std::string& text, std::string& error);

}  // namespace fa
