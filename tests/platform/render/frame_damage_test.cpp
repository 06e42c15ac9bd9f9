// Which tiles of the screen a frame draws again: the marked tiles read out as rectangles,
// and the tiles marked for a picture whose pixels changed, under the ways the screen may
// sample it.
#include "platform/render/frame_damage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using eng::Rect;

std::vector<Rect> sorted(std::vector<Rect> v) {
  std::sort(v.begin(), v.end(), [](const Rect& a, const Rect& b) {
    return std::tie(a.y, a.x, a.width, a.height) < std::tie(b.y, b.x, b.width, b.height);
  });
  return v;
}

bool inside(const std::vector<Rect>& rects, float x, float y) {
  return std::any_of(rects.begin(), rects.end(),
                     [&](const Rect& r) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; });
}

struct MaskCase {
  const char* what;
  std::vector<Rect> marks;
  std::vector<Rect> expected;  // on a 40 x 40 screen: tiles of 16, 16 and 8 pixels a side
};

TEST(TileMaskTest, MarkedTilesReadOutAsFewRectanglesInsideTheScreen) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const MaskCase cases[] = {
      {"nothing", {}, {}},
      {"one pixel marks its tile", {{17, 17, 1, 1}}, {{16, 16, 16, 16}}},
      {"a rectangle off the edge is cut at it", {{30, 30, 20, 20}}, {{16, 16, 24, 24}}},
      {"wholly off the screen", {{-30, 10, 20, 5}, {50, 0, 4, 4}}, {}},
      {"an empty rectangle", {{10, 10, 0, 5}}, {}},
      {"a column of tiles is one rectangle", {{0, 0, 16, 16}, {2, 20, 3, 3}}, {{0, 0, 16, 32}}},
      {"rows of other spans stay apart", {{0, 0, 32, 16}, {0, 16, 16, 16}}, {{0, 0, 32, 16}, {0, 16, 16, 16}}},
      {"a gap in a row splits it", {{0, 0, 1, 1}, {35, 0, 1, 1}}, {{0, 0, 16, 16}, {32, 0, 8, 16}}},
      {"a rectangle that is not a number marks all", {{nan, 0, 4, 4}}, {{0, 0, 40, 40}}},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.what);
    fa::TileMask mask;
    mask.reset(40, 40);
    for (const Rect& r : c.marks) mask.mark(r);
    EXPECT_EQ(sorted(mask.rects()), sorted(c.expected));
    EXPECT_EQ(mask.empty(), c.expected.empty());
    const std::vector<Rect> whole{{0, 0, 40, 40}};
    EXPECT_EQ(mask.all(), c.expected == whole);
  }
}

struct Sampling {
  const char* what;
  int texels_wide, texels_high, screen_wide, screen_high;
  glm::mat3 pixel_of_uv;  // texture coordinate (u, v, 1) to screen pixel (x, y, 1)
};

// Every screen pixel showing the picture that may blend a changed texel (its nearest texel and the four a
// smoothing filter mixes) lies in a marked tile, and a texel's change marks only a small
// part of the screen.
TEST(PictureChangesTest, EveryPixelThatShowsAChangedTexelIsInAMarkedTile) {
  const Sampling samplings[] = {
      {"four screen pixels a texel", 40, 60, 160, 240,
       glm::mat3(glm::vec3(160, 0, 0), glm::vec3(0, 240, 0), glm::vec3(0, 0, 1))},
      {"a scale that is no whole number, shifted", 37, 50, 130, 200,
       glm::mat3(glm::vec3(121, 0, 0), glm::vec3(0, 187, 0), glm::vec3(5.5f, 7.25f, 1))},
      {"upside down", 30, 40, 120, 160, glm::mat3(glm::vec3(120, 0, 0), glm::vec3(0, -160, 0), glm::vec3(0, 160, 1))},
  };
  for (const Sampling& s : samplings) {
    SCOPED_TRACE(s.what);
    const glm::mat3 uv_of_pixel = glm::inverse(s.pixel_of_uv);
    std::vector<uint8_t> before(size_t(s.texels_wide) * s.texels_high * 4, 100);
    // Every texel of a row and of a column, so that each lies once on the edge of a
    // compared block.
    std::vector<std::pair<int, int>> texels;
    for (int x = 0; x < s.texels_wide; ++x) texels.push_back({x, s.texels_high / 3});
    for (int y = 0; y < s.texels_high; ++y) texels.push_back({s.texels_wide / 2, y});
    for (const auto& [tx, ty] : texels) {
      std::vector<uint8_t> now = before;
      std::vector<bool> changed(size_t(s.texels_wide) * s.texels_high, false);
      now[(size_t(ty) * s.texels_wide + tx) * 4 + size_t(tx + ty) % 4] ^= 1;
      changed[size_t(ty) * s.texels_wide + tx] = true;
      fa::TileMask mask;
      mask.reset(s.screen_wide, s.screen_high);
      fa::mark_picture_changes(before, now, s.texels_wide, s.texels_high, s.pixel_of_uv, mask);
      const std::vector<Rect> marked = mask.rects();
      auto is_changed = [&](int x, int y) {
        x = std::clamp(x, 0, s.texels_wide - 1), y = std::clamp(y, 0, s.texels_high - 1);
        return changed[size_t(y) * s.texels_wide + x];
      };
      int missed = 0, marked_pixels = 0;
      for (int y = 0; y < s.screen_high; ++y)
        for (int x = 0; x < s.screen_wide; ++x) {
          glm::vec3 uv = uv_of_pixel * glm::vec3(x + 0.5f, y + 0.5f, 1);
          const bool on_picture = uv.x / uv.z >= 0 && uv.x / uv.z <= 1 && uv.y / uv.z >= 0 && uv.y / uv.z <= 1;
          const float u = uv.x / uv.z * float(s.texels_wide) - 0.5f, v = uv.y / uv.z * float(s.texels_high) - 0.5f;
          const int x0 = int(std::floor(u)), y0 = int(std::floor(v));
          const bool shows = on_picture && (is_changed(x0, y0) || is_changed(x0 + 1, y0) || is_changed(x0, y0 + 1) ||
                                            is_changed(x0 + 1, y0 + 1) ||
                                            is_changed(int(std::floor(u + 0.5f)), int(std::floor(v + 0.5f))));
          const bool in = inside(marked, float(x), float(y));
          missed += shows && !in;
          marked_pixels += in;
        }
      EXPECT_EQ(missed, 0) << "texel " << tx << ", " << ty;
      EXPECT_LT(marked_pixels, s.screen_wide * s.screen_high / 4) << "texel " << tx << ", " << ty;
    }
  }
}

TEST(PictureChangesTest, TheSamePixelsMarkNothingAndAnotherSizeMarksAll) {
  const glm::mat3 scale(glm::vec3(64, 0, 0), glm::vec3(0, 64, 0), glm::vec3(0, 0, 1));
  std::vector<uint8_t> pixels(16 * 16 * 4, 9);
  fa::TileMask mask;
  mask.reset(64, 64);
  fa::mark_picture_changes(pixels, pixels, 16, 16, scale, mask);
  EXPECT_TRUE(mask.empty());
  fa::mark_picture_changes(std::vector<uint8_t>(8 * 8 * 4, 9), pixels, 16, 16, scale, mask);
  EXPECT_TRUE(mask.all()) << "no earlier picture of this size to compare with";
}

}  // namespace
