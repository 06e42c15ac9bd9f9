/*
 * Gathers triangles that share one transform, texture and blend, and sends them to OpenGL in a
 * single draw call. Quads and loose triangles append to one vertex list; a new texture, a new
 * blend or a call to begin first flushes what was gathered under the old state, so things are
 * painted in the order they were given. Vertices still waiting after the last shape need an
 * explicit flush, since the destructor only deletes the GL objects.
 */
#include "platform/render/sprite_batch.hpp"

#include <glm/gtc/type_ptr.hpp>

namespace fa {

namespace {

// The three locations must match the attribute indices that the constructor sets up.
const char* const kVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_transform;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_transform * vec4(a_position, 1.0);
}
)";

const char* const kFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
  o_color = texture(u_texture, v_uv) * v_color;
}
)";

}  // namespace

// Alpha has its own factors: the source counts fully, so half-opaque over half-opaque gives 0.5 +
// 0.5 * 0.5 = 0.75. Additive drawing leaves the destination's alpha alone.
void apply_blend(Blend b) {
  if (b == Blend::opaque) return glDisable(GL_BLEND);
  glEnable(GL_BLEND);
  if (b == Blend::premultiplied)
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  else if (b == Blend::additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

SpriteBatch::SpriteBatch() : program_(kVertex, kFragment) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  // The vertex array remembers the layout and the buffer bound at each pointer call, so flush need
  // not describe them again.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
  glBindVertexArray(0);
}

SpriteBatch::~SpriteBatch() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void SpriteBatch::begin(const eng::Mat4& transform) {
  flush();
  transform_ = transform;
}

void SpriteBatch::set_blend(Blend b) {
  if (b == blend_) return;
  flush();
  blend_ = b;
}

void SpriteBatch::use_texture(GLuint texture) {
  if (texture == texture_) return;
  flush();
  texture_ = texture;
}

void SpriteBatch::quad(const std::array<eng::Vec3, 4>& c, eng::Vec2 uv0, eng::Vec2 uv1, eng::Color color,
                       GLuint texture) {
  use_texture(texture);
  const SpriteVertex v[4] = {{c[0], {uv0.x, uv0.y}, color},
                             {c[1], {uv1.x, uv0.y}, color},
                             {c[2], {uv1.x, uv1.y}, color},
                             {c[3], {uv0.x, uv1.y}, color}};
  // There is no index buffer, so corners 0 and 2, on the shared diagonal, are stored twice.
  for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(v[i]);
}

void SpriteBatch::triangles(const std::vector<SpriteVertex>& vertices, GLuint texture) {
  triangles(vertices.data(), vertices.size(), texture);
}

void SpriteBatch::triangles(const SpriteVertex* vertices, size_t count, GLuint texture) {
  use_texture(texture);
  vertices_.insert(vertices_.end(), vertices, vertices + count);
}

void SpriteBatch::flush() {
  // With nothing gathered, no GL state is touched, blending included.
  if (vertices_.empty()) return;
  program_.use();
  glUniformMatrix4fv(program_.uniform("u_transform"), 1, GL_FALSE, glm::value_ptr(transform_));
  glUniform1i(program_.uniform("u_texture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  apply_blend(blend_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Giving the buffer new storage at each flush keeps earlier draws that still read the old
  // contents undisturbed.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(SpriteVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  vertices_.clear();
}

}  // namespace fa
