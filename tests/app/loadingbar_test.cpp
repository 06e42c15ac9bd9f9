/*
 * Runs the busy indicator in frames of 0.25 s and checks the fill it writes to the image on the
 * same object. The fill grows by speed times frame time, is held at 1, and goes back to 0 in the
 * frame after it reached exactly 1. The fixture keeps pointers to the image and the bar, so a test
 * can change the speed or the fill between frames.
 */
#include "app/loadingbar.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/components/ui.hpp"
#include "support/scene_builder.hpp"

namespace {

struct BusyIndicator : testing::Test {
  BusyIndicator() : w(eng::WorldOptions{.frame_time = 0.25}) {
    eng::SceneObject& o = w.make("Busy");
    o.add<eng::RectTransform>();
    image = &o.add<eng::Image>();
    // A fill other than 0 makes the start-up reset visible: without it the first frame would add
    // 0.375 to 0.7 and read 1.
    image->set_fill_amount(0.7f);
    bar = &o.add<fa::loadingbar>();
  }
  std::vector<float> fills(int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) {
      w.frames(1);
      out.push_back(image->fill_amount());
    }
    return out;
  }
  test::TestWorld w;
  eng::Image* image;
  fa::loadingbar* bar;
};

TEST_F(BusyIndicator, FillsStaysFullOneFrameAndStartsOver) {
  bar->speed = 1.5f;  // 0.375 a frame
  // The first frame empties the image at start-up, then adds one frame's fill.
  std::vector<float> expected = {0.375f, 0.75f, 1.0f, 0.0f, 0.375f};
  // 0.75 + 0.375 passes 1 and is held there; the frame that empties the image adds nothing, so 0
  // is seen before 0.375.
  std::vector<float> got = fills(5);
  for (size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], expected[i]) << "frame " << i;
}

TEST_F(BusyIndicator, SpeedZeroStaysEmpty) {
  for (float f : fills(6)) EXPECT_EQ(f, 0.0f);
}

TEST_F(BusyIndicator, ASpeedPassingOneInAFrameAlternatesFullAndEmpty) {
  bar->speed = 100;
  std::vector<float> expected = {1, 0, 1, 0, 1, 0};
  EXPECT_EQ(fills(6), expected);
}

TEST_F(BusyIndicator, AFillSetToExactlyOneElsewhereIsResetNextFrame) {
  bar->speed = 0.1f;
  w.frames(2);
  image->set_fill_amount(1.0f);
  w.frames(1);
  EXPECT_EQ(image->fill_amount(), 0.0f);
  // Just under 1 does not count as full, so this frame still adds 0.1 * 0.25 = 0.025.
  image->set_fill_amount(0.9999f);
  w.frames(1);
  EXPECT_EQ(image->fill_amount(), 1.0f);  // clamped, so the next frame starts over
  w.frames(1);
  EXPECT_EQ(image->fill_amount(), 0.0f);
}

TEST(BusyIndicatorFailures, WithoutAnImageItLogsAndGoesOn) {
  test::TestWorld w;
  eng::SceneObject& o = w.make("Busy");
  o.add<eng::RectTransform>();
  o.add<fa::loadingbar>().speed = 1;
  w.frames(2);
  EXPECT_TRUE(w.logged("loadingbar on 'Busy'"));
}

}  // namespace
