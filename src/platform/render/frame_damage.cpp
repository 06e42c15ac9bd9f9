/*
 * Finds which parts of the screen need drawing again. mark_picture_changes() compares two versions
 * of a picture in blocks, carries each changed block to screen pixels and marks the tiles it
 * touches; other changes can be marked directly. TileMask::rects() then turns the tiles into
 * rectangles that do not overlap, and intersect_rects() cuts other areas down to them. A mask
 * needs reset() before marking, as it starts with no tiles, and doubtful input marks too much
 * rather than too little.
 */
#include "platform/render/frame_damage.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace fa {

// Rounds up, so a partly covered last tile counts: 1000 pixels give 63 columns, the last 8 pixels
// wide. A size of zero or less leaves no tiles, and then empty() and all() are both true.
void TileMask::reset(int width, int height) {
  width_ = std::max(width, 0), height_ = std::max(height, 0);
  columns_ = (width_ + kSize - 1) / kSize, rows_ = (height_ + kSize - 1) / kSize;
  marked_.assign(size_t(columns_) * rows_, 0);
}

void TileMask::mark(eng::Rect r) {
  // Checked before the conversions to int below, which are undefined for infinities and NaN.
  if (!(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height)))
    return mark_all();
  if (!(r.width > 0 && r.height > 0)) return;
  // The first tile is rounded down and the end rounded up, the end being excluded: x = 10 with
  // width 10 covers tiles 0 and 1, while a rectangle ending at exactly 32 leaves tile 2 alone.
  const int c0 = std::max(0, int(std::floor(r.x / kSize))), r0 = std::max(0, int(std::floor(r.y / kSize)));
  const int c1 = std::min(columns_, int(std::ceil((r.x + r.width) / kSize)));
  const int r1 = std::min(rows_, int(std::ceil((r.y + r.height) / kSize)));
  for (int row = r0; row < r1; ++row)
    for (int column = c0; column < c1; ++column) marked_[size_t(row) * columns_ + column] = 1;
}

void TileMask::mark_all() { std::fill(marked_.begin(), marked_.end(), 1); }

bool TileMask::empty() const { return std::find(marked_.begin(), marked_.end(), 1) == marked_.end(); }

bool TileMask::all() const { return std::find(marked_.begin(), marked_.end(), 0) == marked_.end(); }

std::vector<eng::Rect> TileMask::rects() const {
  struct Run {
    int x0, x1, y0, y1;  // tiles
  };
  // `open` holds the runs that reach the row before, `done` those that ended earlier. A run with
  // the same span as an open one takes over its first row. With columns 0 and 1 marked in rows 0
  // and 1, and columns 0 to 2 in row 2, the result is one rectangle of 32 x 32 and one of 48 x 16
  // on it.
  std::vector<Run> done, open;
  for (int row = 0; row < rows_; ++row) {
    std::vector<Run> next;
    for (int column = 0; column < columns_;) {
      if (!marked_[size_t(row) * columns_ + column]) {
        ++column;
        continue;
      }
      int end = column;
      while (end < columns_ && marked_[size_t(row) * columns_ + end]) ++end;
      auto same = std::find_if(open.begin(), open.end(), [&](const Run& r) { return r.x0 == column && r.x1 == end; });
      if (same != open.end()) {
        next.push_back({column, end, same->y0, row + 1});
        open.erase(same);
      } else {
        next.push_back({column, end, row, row + 1});
      }
      column = end;
    }
    // What is left in `open` found no match in this row, so it ends here.
    done.insert(done.end(), open.begin(), open.end());
    open = std::move(next);
  }
  done.insert(done.end(), open.begin(), open.end());
  std::vector<eng::Rect> out;
  for (const Run& r : done) {
    const int x0 = r.x0 * kSize, y0 = r.y0 * kSize;
    const int x1 = std::min(width_, r.x1 * kSize), y1 = std::min(height_, r.y1 * kSize);
    out.push_back({float(x0), float(y0), float(x1 - x0), float(y1 - y0)});
  }
  return out;
}

std::vector<eng::Rect> intersect_rects(const std::vector<eng::Rect>& a, const std::vector<eng::Rect>& b) {
  std::vector<eng::Rect> out;
  for (const eng::Rect& r : a)
    for (const eng::Rect& s : b) {
      float x0 = std::max(r.x, s.x), y0 = std::max(r.y, s.y);
      float x1 = std::min(r.x + r.width, s.x + s.width), y1 = std::min(r.y + r.height, s.y + s.height);
      // Rectangles that only share an edge give no piece.
      if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1 - x0, y1 - y0});
    }
  return out;
}

namespace {

constexpr int kBlock = 8;  // texels a side compared at a time

bool block_differs(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width, int x0, int y0, int x1,
                   int y1) {
  const size_t bytes = size_t(x1 - x0) * 4;
  for (int y = y0; y < y1; ++y) {
    const size_t at = (size_t(y) * width + x0) * 4;
    if (std::memcmp(a.data() + at, b.data() + at, bytes) != 0) return true;
  }
  return false;
}

// The screen rectangle round the texels [x0, x1) x [y0, y1).
eng::Rect screen_of_texels(const glm::mat3& pixel_of_uv, int width, int height, int x0, int y0, int x1, int y1) {
  float lo_x = 1e30f, lo_y = 1e30f, hi_x = -1e30f, hi_y = -1e30f;
  for (int x : {x0, x1})
    for (int y : {y0, y1}) {
      // Texel edges, not centres, are mapped, and all four corners are taken because the mapping
      // may flip or turn the picture.
      glm::vec3 p = pixel_of_uv * glm::vec3(float(x) / float(width), float(y) / float(height), 1);
      p /= p.z;
      lo_x = std::min(lo_x, p.x), lo_y = std::min(lo_y, p.y), hi_x = std::max(hi_x, p.x), hi_y = std::max(hi_y, p.y);
    }
  // A pixel more all round, for rounding where a texel's edge falls.
  return {std::floor(lo_x) - 1, std::floor(lo_y) - 1, std::ceil(hi_x) - std::floor(lo_x) + 2,
          std::ceil(hi_y) - std::floor(lo_y) + 2};
}

}  // namespace

void mark_picture_changes(const std::vector<uint8_t>& before, const std::vector<uint8_t>& now, int width, int height,
                          const glm::mat3& pixel_of_uv, TileMask& mask) {
  const size_t bytes = size_t(width) * height * 4;
  if (width <= 0 || height <= 0 || before.size() != bytes || now.size() != bytes) return mask.mark_all();
  for (int y0 = 0; y0 < height; y0 += kBlock)
    for (int x0 = 0; x0 < width; x0 += kBlock) {
      const int x1 = std::min(width, x0 + kBlock), y1 = std::min(height, y0 + kBlock);
      if (!block_differs(before, now, width, x0, y0, x1, y1)) continue;
      // The block is widened by one texel a side for filtering. In a picture 64 texels wide shown
      // over 256 pixels, a change in texels 8 to 15 becomes the span 7 to 17, pixels 28 to 68, and
      // 27 to 69 with the margin: tile columns 1 to 4.
      mask.mark(screen_of_texels(pixel_of_uv, width, height, std::max(0, x0 - 1), std::max(0, y0 - 1),
                                 std::min(width, x1 + 1), std::min(height, y1 + 1)));
    }
}

}  // namespace fa
