/*
 * Puts the final screen picture together from up to three layers: a picture on a quad, labels and
 * UI. sole_quad_picture works out whether a view is nothing but one plain quad, and if so which
 * texture point each screen pixel shows. ScreenComposite then either mixes the layers in one
 * full-screen pass or draws lists of rectangles, which LayerTiles can make by sorting a layer's
 * tiles by their alpha. GlLayer supplies off-screen textures that start out transparent. Layers
 * are blended as colour already multiplied by alpha.
 */
#include "platform/render/screen_composite.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/components/renderer.hpp"
#include "platform/render/frame_damage.hpp"
#include "platform/render/mesh_painter.hpp"

namespace fa {

namespace {

// One triangle that covers the whole viewport.
const char* const kFullScreenVertex = R"(#version 300 es
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kCompositeFragment = R"(
precision highp float;
uniform sampler2D u_picture;
uniform sampler2D u_labels;
uniform sampler2D u_ui;
uniform mat3 u_uv_of_pixel;
uniform vec4 u_tint;
uniform vec2 u_offset;
uniform vec3 u_backdrop;
out vec4 o_color;
void main() {
  vec3 c = u_backdrop;
#if PICTURE
  vec3 uvw = u_uv_of_pixel * vec3(gl_FragCoord.xy, 1.0);
  vec2 uv = uvw.xy / uvw.z;
  vec3 seen = (texture(u_picture, uv + u_offset) * u_tint).rgb;
  bool inside = uvw.z > 0.0 && all(greaterThanEqual(uv, vec2(0.0))) && all(lessThanEqual(uv, vec2(1.0)));
  c = inside ? seen : c;
#endif
  ivec2 at = ivec2(gl_FragCoord.xy);
#if LABELS
  vec4 l = texelFetch(u_labels, at, 0);
  c = l.rgb + c * (1.0 - l.a);
#endif
#if UI
  vec4 u = texelFetch(u_ui, at, 0);
  c = u.rgb + c * (1.0 - u.a);
#endif
  o_color = vec4(c, 1.0);
}
)";

const char* const kOverFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_layer;
out vec4 o_color;
void main() { o_color = texelFetch(u_layer, ivec2(gl_FragCoord.xy), 0); }
)";

const char* const kRectVertex = R"(#version 300 es
layout(location = 0) in vec2 a_pixel;
layout(location = 1) in vec2 a_uv;
uniform vec2 u_size;
out vec2 v_uv;
void main() {
  v_uv = a_uv;
  gl_Position = vec4(a_pixel / u_size * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kRectOpaque = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_texture;
uniform vec4 u_tint;
out vec4 o_color;
void main() { o_color = vec4(texture(u_texture, v_uv).rgb * u_tint.rgb, 1.0); }
)";

const char* const kRectOver = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = texture(u_texture, v_uv); }
)";

void bind_unit(int unit, GLuint texture) {
  glActiveTexture(GLenum(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, texture);
}

void full_screen_state() {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace

// Returns true when the texture was made or resized: its content is then undefined and has to be
// drawn again, and the framebuffer is left bound. The false path changes no bindings.
bool GlLayer::fit(int w, int h) {
  if (framebuffer && width == w && height == h) return false;
  if (!framebuffer) {
    glGenFramebuffers(1, &framebuffer);
    glGenTextures(1, &color);
  }
  width = w, height = h;
  glBindTexture(GL_TEXTURE_2D, color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  return true;
}

// Clearing obeys the scissor test and the colour mask, so both are reset first; otherwise old
// pixels could survive.
void GlLayer::begin_drawing() {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
}

// Clears just the given area and keeps the rest of the layer. The scissor test is off again on
// return, so the caller has to keep its drawing within the area itself.
void GlLayer::begin_drawing(eng::Rect within) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(int(within.x), int(within.y), int(within.width), int(within.height));
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

void GlLayer::release() {
  if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
  if (color) glDeleteTextures(1, &color);
  *this = GlLayer{};
}

// Gives a value just for a view of one opaque, unlit quad with a single material and nothing else
// to draw; anything that would need lighting, blending or ordering gives nullopt. Texture 0 counts
// as no picture.
std::optional<QuadPicture> sole_quad_picture(const SceneContents& contents, const CameraView& view, GLuint texture,
                                             int width, int height) {
  if (!texture || contents.meshes.size() != 1 || !contents.lines.empty() || !contents.particles.empty() ||
      !contents.labels.empty())
    return std::nullopt;
  const eng::Renderer& r = *contents.meshes.front();
  const auto& slots = r.shared_materials();
  if (r.mesh != "quad" || slots.size() != 1 || !slots.front()) return std::nullopt;
  const eng::Material& m = *slots.front();
  if (!is_unlit(m) || is_transparent(m)) return std::nullopt;
  // The quad's corners are (u - 1/2, v - 1/2, 0) for its texture coordinates (u, v).
  eng::Mat4 clip = view.projection * view.view * r.object().transform().world_matrix() * r.mesh_matrix();
  for (float u : {0.0f, 1.0f})
    for (float v : {0.0f, 1.0f}) {
      glm::vec4 p = clip * glm::vec4(u - 0.5f, v - 0.5f, 0, 1);
      // The corners must lie in front of the eye and between the near and far planes, since
      // sampling straight from the texture cannot reproduce a quad cut by them. Writing !(w > 0)
      // also refuses NaN.
      if (!(p.w > 0) || p.z < -p.w || p.z > p.w) return std::nullopt;
    }
  // Clip-space x, y and w are linear in (u, v, 1); then onto the screen's pixels.
  glm::mat3 to_clip(
      glm::vec3(clip[0][0], clip[0][1], clip[0][3]), glm::vec3(clip[1][0], clip[1][1], clip[1][3]),
      glm::vec3(-0.5f * (clip[0][0] + clip[1][0]) + clip[3][0], -0.5f * (clip[0][1] + clip[1][1]) + clip[3][1],
                -0.5f * (clip[0][3] + clip[1][3]) + clip[3][3]));
  // Turns clip x from -w to w into 0 to width once divided by w: with width 1280, x / w = 0.5
  // gives 640 * 0.5 + 640 = 960.
  glm::mat3 to_pixels(glm::vec3(width / 2.0f, 0, 0), glm::vec3(0, height / 2.0f, 0),
                      glm::vec3(width / 2.0f, height / 2.0f, 1));
  glm::mat3 uv_to_pixel = to_pixels * to_clip;
  float det = glm::determinant(uv_to_pixel);
  // A quad seen edge-on covers no area and its matrix has no inverse.
  if (!(std::abs(det) > 1e-12f)) return std::nullopt;
  QuadPicture picture;
  picture.texture = texture;
  // A pixel's (u, v, 1) comes out divided by its clip w: positive in front of the camera.
  picture.uv_of_pixel = glm::inverse(uv_to_pixel);
  picture.tint = m.color;
  picture.offset = m.texture_offset(eng::kMainTexture);
  return picture;
}

bool covers_screen_evenly(const QuadPicture& p, int width, int height) {
  const glm::mat3& m = p.uv_of_pixel;
  // Affine: the third part does not change across the screen.
  float w = m[2][2];
  // The third part of the product is w plus what x and y add to it. If they add at most a
  // millionth of w across the whole screen, there is no perspective, and one division by w serves
  // all pixels.
  if (!(w > 0) || std::abs(m[0][2]) * float(width) + std::abs(m[1][2]) * float(height) > 1e-6f * w) return false;
  const float slack = 1e-4f;
  // With an even mapping the corners bound the pixels between them, so four points are enough. The
  // slack forgives rounding: 0.0001 is about a tenth of a texel in a 1024-wide texture.
  for (float x : {0.0f, float(width)})
    for (float y : {0.0f, float(height)}) {
      glm::vec3 uv = m * glm::vec3(x, y, 1) / w;
      if (uv.x < -slack || uv.x > 1 + slack || uv.y < -slack || uv.y > 1 + slack) return false;
    }
  return true;
}

void LayerTiles::classify(const std::vector<uint8_t>& rgba, int width, int height) {
  columns_ = rows_ = 0;
  classify(rgba, width, height, {0, 0, float(width), float(height)});
}

eng::Rect LayerTiles::whole_tiles(eng::Rect r, int width, int height) {
  // Rounds outwards to tile edges and clips to the image. If tiles were 16 wide, x from 20 to 40
  // would become 16 to 48, or 16 to 45 in an image 45 wide.
  int x0 = std::max(0, int(std::floor(r.x)) / kSize * kSize), y0 = std::max(0, int(std::floor(r.y)) / kSize * kSize);
  int x1 = std::min(width, (int(std::ceil(r.x + r.width)) + kSize - 1) / kSize * kSize);
  int y1 = std::min(height, (int(std::ceil(r.y + r.height)) + kSize - 1) / kSize * kSize);
  if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
  return {float(x0), float(y0), float(x1 - x0), float(y1 - y0)};
}

static_assert(TileMask::kSize == LayerTiles::kSize, "a layer tile is a mask tile");

// Reads again just the tiles that area touches and keeps the kinds of the others from earlier
// calls, so area has to cover all that changed since then. rgba holds four bytes a pixel, rows
// without gaps.
void LayerTiles::classify(const std::vector<uint8_t>& rgba, int width, int height, eng::Rect area) {
  const int columns = (width + kSize - 1) / kSize, rows = (height + kSize - 1) / kSize;
  if (columns != columns_ || rows != rows_) {
    columns_ = columns, rows_ = rows;
    kinds_.assign(size_t(columns) * rows, 0);
    area = {0, 0, float(width), float(height)};
  }
  const eng::Rect tiles = whole_tiles(area, width, height);
  const int c0 = int(tiles.x) / kSize, r0 = int(tiles.y) / kSize;
  const int c1 = (int(tiles.x + tiles.width) + kSize - 1) / kSize,
            r1 = (int(tiles.y + tiles.height) + kSize - 1) / kSize;
  for (int row = r0; row < r1; ++row)
    for (int column = c0; column < c1; ++column) {
      const int x0 = column * kSize, y0 = row * kSize;
      const int x1 = std::min(width, x0 + kSize), y1 = std::min(height, y0 + kSize);
      bool any_clear = false, any_opaque = false, any_between = false;
      for (int y = y0; y < y1 && !any_between; ++y)
        for (int x = x0; x < x1; ++x) {
          uint8_t a = rgba[(size_t(y) * width + x) * 4 + 3];
          any_clear |= a == 0, any_opaque |= a == 255, any_between |= a != 0 && a != 255;
        }
      // 0 is a fully clear tile, 1 a fully opaque one and 2 the rest. One partly clear pixel
      // settles it as 2, which is why the row loop can stop early.
      kinds_[size_t(row) * columns + column] = any_between || (any_clear && any_opaque) ? 2 : any_opaque ? 1 : 0;
    }
  // Tiles of a kind as few, large rectangles: the rasteriser fills a rectangle that covers
  // its own blocks whole faster than the same pixels in strips a tile high.
  TileMask kinds[3], shows;
  for (TileMask* m : {&kinds[0], &kinds[1], &kinds[2], &shows}) m->reset(width, height);
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const int kind = kinds_[size_t(row) * columns + column];
      const eng::Rect tile{float(column * kSize), float(row * kSize), float(kSize), float(kSize)};
      kinds[kind].mark(tile);
      if (kind != 1) shows.mark(tile);
    }
  clear = kinds[0].rects(), opaque = kinds[1].rects(), mixed = kinds[2].rects();
  showing = shows.rects();
}

ScreenComposite::ScreenComposite()
    : rects_opaque_(std::make_unique<GlProgram>(kRectVertex, kRectOpaque)),
      rects_over_(std::make_unique<GlProgram>(kRectVertex, kRectOver)),
      over_(std::make_unique<GlProgram>(kFullScreenVertex, kOverFragment)) {
  glGenVertexArrays(1, &vao_);
  glGenVertexArrays(1, &rect_vao_);
  glGenBuffers(1, &rect_vbo_);
  glBindVertexArray(rect_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, rect_vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
  glBindVertexArray(0);
}

ScreenComposite::~ScreenComposite() {
  glDeleteBuffers(1, &rect_vbo_);
  glDeleteVertexArrays(1, &rect_vao_);
  glDeleteVertexArrays(1, &vao_);
}

void ScreenComposite::draw_rects(GLuint texture, const glm::mat3& uv_of_pixel, eng::Vec2 offset, eng::Color tint,
                                 const std::vector<eng::Rect>& rects, bool over, int width, int height,
                                 bool depth_mask) {
  if (rects.empty()) return;
  rect_vertices_.clear();
  // The division by uv.z happens at the corners alone and the GPU runs evenly between them, so a
  // picture seen in perspective would come out bent; the mapping has to be affine, as
  // covers_screen_evenly tests.
  auto corner = [&](float x, float y) {
    glm::vec3 uv = uv_of_pixel * glm::vec3(x, y, 1);
    rect_vertices_.insert(rect_vertices_.end(), {x, y, uv.x / uv.z + offset.x, uv.y / uv.z + offset.y});
  };
  for (const eng::Rect& r : rects) {
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    corner(x0, y0), corner(x1, y0), corner(x1, y1), corner(x0, y0), corner(x1, y1), corner(x0, y1);
  }
  GlProgram& p = over ? *rects_over_ : *rects_opaque_;
  p.use();
  full_screen_state();
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (over) {
    glEnable(GL_BLEND);
    // The layer's colour is already multiplied by alpha, hence GL_ONE. The second pair keeps the
    // target's own alpha as it was.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  } else {
    glDisable(GL_BLEND);
    glUniform4f(p.uniform("u_tint"), tint.r, tint.g, tint.b, tint.a);
  }
  glUniform2f(p.uniform("u_size"), float(width), float(height));
  bind_unit(0, texture);
  glUniform1i(p.uniform("u_texture"), 0);
  if (depth_mask) {
    // Marks the rectangles in the depth buffer with 0, the nearest value, so that a later masked
    // paint_held_labels leaves them alone. The test has to be on, because GL writes no depth
    // without it; GL_ALWAYS lets each pixel through.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glDepthRangef(0, 0);
  }
  glBindVertexArray(rect_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, rect_vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(rect_vertices_.size() * sizeof(float)), rect_vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(rect_vertices_.size() / 4));
  glBindVertexArray(0);
  if (depth_mask) {
    glDepthRangef(0, 1);
    glDepthFunc(GL_LEQUAL);
    full_screen_state();
  }
}

GlProgram& ScreenComposite::program(bool picture, bool labels, bool ui) {
  // One bit a layer: picture and UI without labels give 1 + 4 = 5. Each mix is built on first use
  // and then kept, so a new one costs a shader build in that frame.
  int key = int(picture) | int(labels) << 1 | int(ui) << 2;
  auto& p = programs_[key];
  if (!p) {
    std::string source = std::string("#version 300 es\n#define PICTURE ") + (picture ? "1" : "0") +
                         "\n#define LABELS " + (labels ? "1" : "0") + "\n#define UI " + (ui ? "1" : "0") + "\n" +
                         kCompositeFragment;
    p = std::make_unique<GlProgram>(kFullScreenVertex, source.c_str());
  }
  return *p;
}

void ScreenComposite::draw(const std::optional<QuadPicture>& picture, eng::Color backdrop, GLuint labels, GLuint ui) {
  GlProgram& p = program(picture.has_value(), labels != 0, ui != 0);
  p.use();
  full_screen_state();
  glDisable(GL_BLEND);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glUniform3f(p.uniform("u_backdrop"), backdrop.r, backdrop.g, backdrop.b);
  if (picture) {
    bind_unit(0, picture->texture);
    glUniform1i(p.uniform("u_picture"), 0);
    glUniformMatrix3fv(p.uniform("u_uv_of_pixel"), 1, GL_FALSE, glm::value_ptr(picture->uv_of_pixel));
    glUniform4f(p.uniform("u_tint"), picture->tint.r, picture->tint.g, picture->tint.b, picture->tint.a);
    glUniform2f(p.uniform("u_offset"), picture->offset.x, picture->offset.y);
  }
  if (labels) bind_unit(1, labels), glUniform1i(p.uniform("u_labels"), 1);
  if (ui) bind_unit(2, ui), glUniform1i(p.uniform("u_ui"), 2);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // GlLayer::fit binds its texture to whichever unit is active, so unit 0 is chosen again after
  // units 1 and 2.
  glActiveTexture(GL_TEXTURE0);
}

// Draws onto whatever framebuffer and viewport are set, and leaves blending on when it returns.
void ScreenComposite::draw_over(GLuint layer) {
  over_->use();
  full_screen_state();
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  bind_unit(0, layer);
  glUniform1i(over_->uniform("u_layer"), 0);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace fa
