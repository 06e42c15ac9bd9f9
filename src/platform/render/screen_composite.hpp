#pragma once
// The screen's last full-screen pass. A camera whose whole view is one flat, opaque,
// unlit quad showing a picture that another camera drew (the enlarged scene buffer) is
// not drawn when it draws: the composite samples that picture through the quad's
// projection, puts the labels' layer and the user interface's layer over it, and writes
// each screen pixel once, opaque. Layers are screen-sized colour images holding
// premultiplied colour, drawn with the ordinary alpha blending into transparent black.
#include <GLES3/gl3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/gui.hpp"
#include "engine/core/math.hpp"
#include "platform/render/gl_program.hpp"
#include "platform/render/scene_painter.hpp"

namespace fa {

// A colour-only framebuffer the screen's size.
struct GlLayer {
  GLuint framebuffer = 0, color = 0;
  int width = 0, height = 0;
  // Made or resized to this size; true when its pixels were lost (made anew).
  bool fit(int width, int height);
  // Binds it for drawing and clears it to transparent black: all of it, or only the
  // whole-pixel rectangle `within`.
  void begin_drawing();
  void begin_drawing(eng::Rect within);
  void release();
};

// A picture seen through a quad, as the composite samples it.
struct QuadPicture {
  GLuint texture = 0;
  glm::mat3 uv_of_pixel{1};  // screen pixel centre (x, y, 1) to (u, v, 1) / w, w > 0 in front
  eng::Color tint = eng::Color::white();
  eng::Vec2 offset{0, 0};
};

// Where a camera drawing onto a `width` x `height` screen shows nothing but one flat quad
// with an opaque unlit material whose texture is `texture` (a picture a camera drew): how
// the composite samples it. Nothing when the view holds anything else, or the quad is not
// wholly between the camera's near and far planes, or is seen edge on.
std::optional<QuadPicture> sole_quad_picture(const SceneContents& contents, const CameraView& view, GLuint texture,
                                             int width, int height);

// An affine picture that covers the whole screen can be drawn tile by tile.
bool covers_screen_evenly(const QuadPicture& picture, int width, int height);

// The layer's tiles by what they do to the screen: leave it showing (clear), hide it
// (opaque) or blend over it (mixed), each kind as rectangles that do not overlap; and
// `showing`, the clear and mixed tiles together.
struct LayerTiles {
  static constexpr int kSize = 16;
  std::vector<eng::Rect> clear, opaque, mixed, showing;
  // From the layer's pixels, bottom row first: every tile, or (`area`) only the tiles that
  // overlap it, the others kept as they were classified before at the same size.
  void classify(const std::vector<uint8_t>& rgba, int width, int height);
  void classify(const std::vector<uint8_t>& rgba, int width, int height, eng::Rect area);
  // The rectangle grown to whole tiles, inside a layer of this size.
  static eng::Rect whole_tiles(eng::Rect r, int width, int height);

 private:
  int columns_ = 0, rows_ = 0;
  std::vector<uint8_t> kinds_;  // 0 clear, 1 opaque, 2 mixed; row by row
};

class ScreenComposite {
 public:
  ScreenComposite();
  ~ScreenComposite();
  ScreenComposite(const ScreenComposite&) = delete;
  ScreenComposite& operator=(const ScreenComposite&) = delete;

  // Into the bound framebuffer: inside the quad its picture, elsewhere `backdrop`; then
  // each layer given (0: none) over it. Every channel is written, alpha 1.
  void draw(const std::optional<QuadPicture>& picture, eng::Color backdrop, GLuint labels, GLuint ui);
  // A layer blended over the bound framebuffer, leaving its alpha as it was.
  void draw_over(GLuint layer);
  // Screen rectangles of a texture sampled at (u, v, 1) / w = uv_of_pixel (x, y, 1), which
  // must be affine: written opaque (colour times `tint`, alpha 1), or put `over` what is
  // there as premultiplied colour, alpha kept. With `depth_mask`, a depth of 0 is written
  // where they are drawn.
  void draw_rects(GLuint texture, const glm::mat3& uv_of_pixel, eng::Vec2 offset, eng::Color tint,
                  const std::vector<eng::Rect>& rects, bool over, int width, int height, bool depth_mask = false);

 private:
  GlProgram& program(bool picture, bool labels, bool ui);
  GLuint vao_ = 0, rect_vao_ = 0, rect_vbo_ = 0;
  std::unique_ptr<GlProgram> rects_opaque_, rects_over_;
  std::vector<float> rect_vertices_;
  std::map<int, std::unique_ptr<GlProgram>> programs_;
  std::unique_ptr<GlProgram> over_;
};

}  // namespace fa
