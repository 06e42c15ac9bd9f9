#pragma once
// Textured, vertex-coloured triangles gathered and drawn in as few calls as possible: the
// UI, text, lines, particles and full-screen pictures all go through it.
#include <GLES3/gl3.h>

#include <array>
#include <vector>

#include "engine/core/math.hpp"
#include "platform/render/gl_program.hpp"

namespace fa {

struct SpriteVertex {
  eng::Vec3 position;
  eng::Vec2 uv;
  eng::Color color;
};

// `premultiplied` puts colour already multiplied by its alpha over what is there; `opaque`
// replaces it.
enum class Blend { alpha, additive, premultiplied, opaque };

class SpriteBatch {
 public:
  SpriteBatch();
  ~SpriteBatch();
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  // Starts a run of drawing with this transform from positions to clip space.
  void begin(const eng::Mat4& transform);
  void set_blend(Blend b);
  // A quad from its four corners (counter-clockwise from the lower left) and the texture
  // coordinates of its lower-left and upper-right corners.
  void quad(const std::array<eng::Vec3, 4>& corners, eng::Vec2 uv0, eng::Vec2 uv1, eng::Color color, GLuint texture);
  // Loose triangles, three vertices each.
  void triangles(const std::vector<SpriteVertex>& vertices, GLuint texture);
  void triangles(const SpriteVertex* vertices, size_t count, GLuint texture);
  void flush();

 private:
  void use_texture(GLuint texture);
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<SpriteVertex> vertices_;
  GLuint texture_ = 0;
  Blend blend_ = Blend::alpha;
  eng::Mat4 transform_{1};
};

// Blending that leaves the destination's alpha growing towards opaque.
void apply_blend(Blend b);

}  // namespace fa
