#include "platform/window/window_fit.hpp"

#include <gtest/gtest.h>

namespace fa {
namespace {

TEST(WindowFit, ScalesATallScreenDownToTheDesktopKeepingItsAspect) {
  Size w = fit_window({1080, 1920}, {1824, 921});
  EXPECT_EQ(w.height, 921);
  EXPECT_EQ(w.width, 518);  // 1080 × 921 / 1920
}

TEST(WindowFit, NeverScalesUp) {
  Size w = fit_window({640, 480}, {1920, 1080});
  EXPECT_EQ(w.width, 640);
  EXPECT_EQ(w.height, 480);
}

TEST(WindowFit, UnknownDesktopKeepsTheScreenSize) {
  Size w = fit_window({1080, 1920}, {});
  EXPECT_EQ(w.width, 1080);
  EXPECT_EQ(w.height, 1920);
}

TEST(WindowFit, ClickMapsToScreenPixelsWithTheOriginAtTheBottom) {
  // A 1080 × 1920 screen shown at half size: window pixel (x, y) covers screen pixels
  // 2x..2x+1 across and, counted from the bottom, 1920 - 2y - 2 .. 1920 - 2y - 1.
  View view = fit_view({1080, 1920}, {540, 960});
  struct Case {
    int x, y;
    float sx, sy;
  };
  const Case cases[] = {{0, 0, 1, 1919}, {539, 959, 1079, 1}, {270, 480, 541, 959}, {100, 900, 201, 119}};
  for (const Case& c : cases) {
    ScreenPoint p;
    ASSERT_TRUE(window_to_screen(c.x, c.y, view, {1080, 1920}, p));
    EXPECT_FLOAT_EQ(p.x, c.sx) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(p.y, c.sy) << c.x << "," << c.y;
  }
}

TEST(WindowFit, AScreenOfAnotherAspectSitsBetweenBarsAndClicksOnTheBarsMissIt) {
  // The screen turned to landscape while the window stayed portrait.
  View view = fit_view({1920, 1080}, {540, 960});
  EXPECT_EQ(view.x, 0);
  EXPECT_EQ(view.width, 540);
  EXPECT_EQ(view.height, 304);
  EXPECT_EQ(view.y, (960 - 304) / 2);
  ScreenPoint p;
  EXPECT_FALSE(window_to_screen(270, 10, view, {1920, 1080}, p));
  EXPECT_FALSE(window_to_screen(270, view.y + view.height, view, {1920, 1080}, p));
  ASSERT_TRUE(window_to_screen(0, view.y + view.height - 1, view, {1920, 1080}, p));
  EXPECT_NEAR(p.x, 0.5f * 1920 / 540, 1e-3);
  EXPECT_NEAR(p.y, 0.5f * 1080 / 304, 1e-3);
}

}  // namespace
}  // namespace fa
