#pragma once
// The user interface as a list of draws: recorded every frame, compared with the list the
// kept picture of it was drawn from (the same list over textures with the same stamps
// draws the same pixels), and played into whatever framebuffer is bound.
#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/gui.hpp"
#include "engine/core/math.hpp"
#include "platform/render/draw_kit.hpp"
#include "platform/render/sprite_batch.hpp"

namespace fa {

class UiDraws {
 public:
  // Starts an empty list for a framebuffer of this size.
  void restart(int width, int height);
  void set_blend(Blend b);
  void quad(const std::array<eng::Vec3, 4>& corners, eng::Vec2 uv0, eng::Vec2 uv1, eng::Color color, GLuint texture);
  void triangles(const std::vector<SpriteVertex>& vertices, GLuint texture);
  // Pixels outside the rectangle (x, y, width, height) are not drawn until the matching
  // pop; clips nest, each inside the one before.
  void push_clip(eng::Rect r);
  void pop_clip();
  // Takes each texture's stamp as it stands now that every draw is recorded.
  void seal(DrawKit& kit);
  // Draws the list into the bound framebuffer, blending over what is there; with `within`
  // (whole pixels), only inside it; `masked`, only where the depth buffer holds more than
  // one half.
  void play(DrawKit& kit, std::optional<eng::Rect> within = std::nullopt, bool masked = false) const;
  // The whole-pixel rectangle, inside the framebuffer, outside which this list draws the
  // same pixels as `before` (both sealed): the draws they share at the start and at the end,
  // in the same states over textures with the same stamps, and nothing else, touch the
  // pixels there. Empty (zero width) when the lists are the same; the whole framebuffer
  // when its size differs.
  eng::Rect changed_since(const UiDraws& before) const;

  bool empty() const { return vertices_.empty(); }
  // The whole-pixel rectangles the draws may touch, one a run.
  std::vector<eng::Rect> bounds() const;
  int width() const { return width_; }
  int height() const { return height_; }
  bool operator==(const UiDraws& other) const;

 private:
  struct Run {
    Blend blend = Blend::alpha;
    GLuint texture = 0;
    uint64_t stamp = 0;
    bool clipped = false;
    std::array<int, 4> scissor{};
    size_t first = 0, count = 0;
    bool same_state(const Run& o) const {
      return blend == o.blend && texture == o.texture && clipped == o.clipped && scissor == o.scissor;
    }
    bool draws_like(const Run& o) const { return same_state(o) && stamp == o.stamp; }
    bool operator==(const Run& o) const = default;
  };
  Run& open_run(GLuint texture);
  // Each vertex's run, for comparing the lists vertex by vertex.
  std::vector<const Run*> run_of_vertex() const;
  bool same_vertex(size_t i, const Run& run, const UiDraws& o, size_t j, const Run& o_run) const;
  void start_run(Run state);

  int width_ = 0, height_ = 0;
  std::vector<Run> runs_;
  std::vector<SpriteVertex> vertices_;
  std::vector<Run> clips_;  // the state each open clip replaced
};

}  // namespace fa
