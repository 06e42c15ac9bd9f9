#pragma once
// Draws the engine's simple meshes, and meshes read from files, with a material: its colour and main texture (with the
// texture's offset), lit by one directional light. The shader keywords of the lighting
// control change the look: "SHADOW_ON" darkens the sides turned from the light,
// "ADVAMBIENT_ON" gives a sky-and-ground ambient light instead of a flat one, "ADVFOG_ON"
// fades distant surfaces into the fog colour. "Particles/Additive" is unlit and adds;
// "Unlit/..." shaders show colour and texture as they are.
#include <GLES3/gl3.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/components/material.hpp"
#include "engine/core/math.hpp"
#include "platform/render/gl_program.hpp"
#include "platform/render/mesh_shapes.hpp"

namespace fa {

struct SceneLight {
  eng::Vec3 towards_light{0.3f, 0.8f, -0.5f};  // unit vector from surfaces to the light
  eng::Color color = eng::Color::white();
  eng::Vec3 eye{0, 0, 0};
  eng::Color fog{0.75f, 0.8f, 0.88f, 1};
  float fog_density = 0.15f;  // per scene unit: the lessons are a few tenths of a unit across
};

class MeshPainter {
 public:
  MeshPainter();
  ~MeshPainter();
  MeshPainter(const MeshPainter&) = delete;
  MeshPainter& operator=(const MeshPainter&) = delete;

  // Where mesh files are read from (the assets folder).
  void set_mesh_folder(std::filesystem::path folder) { folder_ = std::move(folder); }
  // Sets the camera's transform and the light for the draws that follow.
  void begin(const eng::Mat4& view_projection, const SceneLight& light);
  // False when the mesh kind is unknown, or names a mesh file that cannot be read.
  bool draw(const std::string& mesh, const eng::Mat4& model, const eng::Material& material, GLuint texture);

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
  };
  GpuMesh* mesh(const std::string& kind);
  MeshShape shape_of(const std::string& kind);
  GlProgram lit_, unlit_;
  std::map<std::string, GpuMesh> meshes_;
  std::filesystem::path folder_;
};

bool is_additive(const eng::Material& m);
bool is_unlit(const eng::Material& m);
// Drawn after the opaque ones, blended over them.
bool is_transparent(const eng::Material& m);

}  // namespace fa
