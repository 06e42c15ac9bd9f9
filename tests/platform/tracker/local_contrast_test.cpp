#include "platform/tracker/local_contrast.hpp"

#include "platform/tracker/synthetic_views.hpp"

#include <gtest/gtest.h>

namespace fa::tracker {
namespace {

// A page followed in full (no black in its warp) and one partly outside the frame take
// different paths through the normalisation; away from the black they must agree exactly,
// or the points followed would land differently depending on where the page lies.
TEST(LocalContrast, APageNormalisesTheSameWithOrWithoutBlackAroundIt) {
  const cv::Mat page = testing::small_pages(1)[0].second;
  ASSERT_EQ(cv::countNonZero(page), int(page.total()));
  const int border = 48;
  cv::Mat framed(page.rows + 2 * border, page.cols + 2 * border, CV_8U, cv::Scalar(0));
  page.copyTo(framed(cv::Rect(border, border, page.cols, page.rows)));

  const cv::Mat alone = normalize_local_contrast(page);
  const cv::Mat within = normalize_local_contrast(framed)(cv::Rect(border, border, page.cols, page.rows));
  const cv::Rect interior(border, border, page.cols - 2 * border, page.rows - 2 * border);
  EXPECT_EQ(cv::norm(alone(interior), within(interior), cv::NORM_INF), 0.0);
  // Black stays black, and nothing else is.
  EXPECT_EQ(cv::countNonZero(normalize_local_contrast(framed)), int(page.total()));
}

}  // namespace
}  // namespace fa::tracker
