#pragma once
// What of the screen a frame has to draw again when it shows what the frame before showed
// but for a few changes: a grid of the screen's tiles, marked where something the screen
// is made from changed, read out as rectangles.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/gui.hpp"

namespace fa {

class TileMask {
 public:
  static constexpr int kSize = 16;  // the interface layer's tiles too
  // A screen of this size, nothing marked.
  void reset(int width, int height);
  // Every tile that overlaps `r` (screen pixels); a rectangle that is not a number marks all.
  void mark(eng::Rect r);
  void mark_all();
  bool empty() const;
  bool all() const;
  // The marked tiles as rectangles inside the screen: runs along each row, and runs of the
  // same span on the rows above joined to them.
  std::vector<eng::Rect> rects() const;

 private:
  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  std::vector<uint8_t> marked_;  // row by row, bottom row first
};

// The pieces of `a` inside some rectangle of `b` (rectangles of `b` do not overlap).
std::vector<eng::Rect> intersect_rects(const std::vector<eng::Rect>& a, const std::vector<eng::Rect>& b);

// Marks where a picture sampled over the screen shows other pixels now: `before` and `now`
// are its RGBA pixels (bottom row first, `width` x `height`), `pixel_of_uv` takes a
// texture coordinate (u, v, 1) to its screen pixel (x, y, 1). Every changed texel marks
// the screen under it and under its neighbours, which filtering may blend with it.
void mark_picture_changes(const std::vector<uint8_t>& before, const std::vector<uint8_t>& now, int width, int height,
                          const glm::mat3& pixel_of_uv, TileMask& mask);

}  // namespace fa
