// A camera's viewport: the part of its target it draws into, its aspect, and what the
// headless renderer clears.
#include <gtest/gtest.h>

#include "engine/components/camera.hpp"
#include "engine/components/texture.hpp"
#include "support/scene_builder.hpp"

namespace {

// One viewport given as two opposite corners in fractions of the target, with the pixel rectangle
// it should turn into.
struct Case {
  const char* what;
  eng::Vec2 min, max;
  eng::Camera::PixelRect expected;  // on an 80 × 60 target
};

TEST(CameraViewport, FractionsBecomePixelsInsideTheTarget) {
  // In the clamped row x runs from 0 to 1 and gives all 80 columns, while y runs from 0.25 to
  // 0.75, rows 15 to 45. In the empty row the start would be (80, 60), just outside, so it moves
  // back to (79, 59) to keep its one pixel inside.
  const Case cases[] = {
      {"all of it by default", {0, 0}, {1, 1}, {0, 0, 80, 60}},
      {"the top-right quarter", {0.5f, 0.5f}, {1, 1}, {40, 30, 40, 30}},
      {"corners given the wrong way round", {1, 1}, {0.5f, 0.5f}, {40, 30, 40, 30}},
      {"fractions beyond the edges are clamped", {-0.5f, 0.25f}, {2, 0.75f}, {0, 15, 80, 30}},
      {"an empty view keeps one pixel", {1, 1}, {1, 1}, {79, 59, 1, 1}},
  };
  test::TestWorld t;
  eng::Camera& camera = t.make("camera").add<eng::Camera>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    camera.viewport_min = c.min, camera.viewport_max = c.max;
    eng::Camera::PixelRect r = camera.viewport_in(80, 60);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
  }
}

TEST(CameraViewport, TheAspectIsTheViewportsAndOnlyItIsCleared) {
  test::TestWorld t;
  auto target = eng::Asset<eng::RenderTarget>::make(80, 60);
  eng::Camera& whole = t.make("whole").add<eng::Camera>();
  whole.set_output_target(target);
  whole.clear_color = {0, 0, 1, 1};
  eng::Camera& corner = t.make("corner").add<eng::Camera>();
  corner.set_output_target(target);
  // The higher depth makes this camera draw second, over the picture of the first.
  corner.depth = 1;
  corner.clear_color = {1, 0, 0, 1};
  // With the maximum left at (1, 1) this covers x 60 to 80 and y 30 to 60, so 20 x 30 pixels.
  corner.viewport_min = {0.75f, 0.5f};
  EXPECT_FLOAT_EQ(whole.aspect(), 80.0f / 60);
  EXPECT_FLOAT_EQ(corner.aspect(), 20.0f / 30);
  t.frames(1);
  EXPECT_EQ(target->pixel(10, 10), (std::array<uint8_t, 4>{0, 0, 255, 255})) << "the first camera's picture stays";
  EXPECT_EQ(target->pixel(70, 50), (std::array<uint8_t, 4>{255, 0, 0, 255})) << "the corner is the second's";
  // Same column as the red pixel, but row 20 lies outside the corner's rows and must stay blue.
  EXPECT_EQ(target->pixel(70, 20), (std::array<uint8_t, 4>{0, 0, 255, 255}));
}

}  // namespace
