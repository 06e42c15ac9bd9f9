// Meshes read from OBJ files: the map lessons draw their regions and continents this way.
#include "platform/render/mesh_shapes.hpp"

#include <gtest/gtest.h>

namespace {

// The face lists corners 1 4 3 2 and is cut into a fan from its first corner. The triangle 1, 4, 3
// comes first, so vertex 2 of the mesh is the OBJ vertex 3 at (2, 1, 2).
TEST(MeshFromObj, FacesBecomeFlatLitTrianglesTexturedFromAbove) {
  std::string error;
  fa::MeshShape m = fa::mesh_from_obj(
      "# a square lying flat, seen from above\n"
      "v 0 1 0\nv 2 1 0\nv 2 1 2\nv 0 1 2\n"
      "vt 0 0\n"
      "f 1 4 3 2\n",
      error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_EQ(m.indices.size(), 6u) << "a four-cornered face is two triangles";
  ASSERT_EQ(m.vertices.size(), 6u) << "each triangle keeps its own corners, for its own normal";
  for (const fa::MeshVertex& v : m.vertices) {
    // The absolute value lets the normal point up or down, so winding is not tested here. The uv
    // comes from x and z, not from the lone vt line, which no corner refers to.
    EXPECT_NEAR(std::abs(v.normal.y), 1, 1e-6);
    EXPECT_FLOAT_EQ(v.uv.x, v.position.x);
    EXPECT_FLOAT_EQ(v.uv.y, v.position.z);
  }
  EXPECT_EQ(m.vertices[2].position, eng::Vec3(2, 1, 2));
}

TEST(MeshFromObj, CornersMayCarryTextureAndNormalIndicesOrCountFromTheEnd) {
  std::string error;
  // The text has no vt or vn lines, so the indices after the slashes must be accepted without
  // being looked up. With three vertices, -1 means the third, (0, 1, 0).
  fa::MeshShape m = fa::mesh_from_obj("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/1/1 2//1 -1\n", error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_EQ(m.vertices.size(), 3u);
  EXPECT_EQ(m.vertices[2].position, eng::Vec3(0, 1, 0));
}

TEST(MeshFromObj, ABadTextGivesNoMeshAndSaysWhy) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Lines count from 1, and so do vertices, which makes index 0 an error.
  for (const Case& c :
       {Case{"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "line 3: no vertex '3'"}, Case{"v 0 0\n", "line 1: a bad vertex"},
        Case{"v 0 0 0\nv 1 0 0\nv 0 1 0\n", "no face"}, Case{"", "no face"},
        Case{"v 0 0 0\nf 0 1 1\n", "line 2: no vertex '0'"}, Case{"v 0 0 0\nf x 1 1\n", "line 2: no vertex 'x'"}}) {
    std::string error;
    fa::MeshShape m = fa::mesh_from_obj(c.text, error);
    EXPECT_TRUE(m.indices.empty()) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(MeshFromObj, AMeshFileIsAnObjPath) {
  EXPECT_TRUE(fa::is_mesh_file("meshes/italia/lazio.obj"));
  EXPECT_FALSE(fa::is_mesh_file("sphere"));
  EXPECT_FALSE(fa::is_mesh_file(".obj"));
}

}  // namespace
