/*
 * Runs extract_features() on synthetic frames, first with OpenCV held to one thread and then with
 * two and four, and compares each result with the single-thread one. The frames vary in sharpness,
 * size, mask, feature budget and number of levels. The thread count is global OpenCV state, so it
 * is read before the loop and put back after it.
 */
#include "platform/tracker/feature_extraction.hpp"

#include "platform/tracker/synthetic_views.hpp"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

namespace fa::tracker {
namespace {

using testing::clutter_frame;
using testing::frame_with_page;
using testing::frontal_view;
using testing::small_pages;

// Given more than one thread, the detector's scales are worked on side by side: the features
// must be the very ones it finds on one thread, in the same order.
TEST(FeatureExtraction, TheFeaturesDoNotDependOnTheThreads) {
  const auto pages = small_pages(2);
  cv::Mat smeared;
  // The kernel is 7 wide and 1 high, so the smear runs along rows only, like sideways motion.
  cv::blur(frame_with_page(pages[1].second, frontal_view(0.6, {10, -5}, 20), 4), smeared, {7, 1});
  cv::Mat large;
  cv::resize(frame_with_page(pages[0].second, frontal_view(0.5, {-20, 10}, -10, 30), 5), large, {640, 480});
  // Of the 640 columns, 0 to 319 become 255 and the rest stay 0.
  cv::Mat left_half(large.size(), CV_8U, cv::Scalar(0));
  left_half(cv::Rect(0, 0, large.cols / 2, large.rows)).setTo(255);
  struct Case {
    const char* name;
    cv::Mat gray, mask;
    int features, levels;
  };
  const std::vector<Case> cases = {
      {"page", frame_with_page(pages[0].second, frontal_view(0.7), 3), {}, 800, 8},
      {"smeared page", smeared, {}, 1500, 8},
      {"clutter", clutter_frame(9), {}, 3000, 8},
      {"large frame", large, {}, 800, 8},
      {"large frame, half masked", large, left_half, 1500, 8},
      {"few features, three scales", large, {}, 50, 3},
      {"too small for the coarse scales", cv::Mat(large, cv::Rect(270, 195, 100, 90)).clone(), {}, 500, 8},
  };
  const int threads = cv::getNumThreads();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cv::setNumThreads(1);
    const Features one = extract_features(c.gray, c.features, c.levels, c.mask);
    // Two empty results would compare equal, and the case would then prove nothing.
    EXPECT_FALSE(one.points.empty());
    for (int n : {2, 4}) {
      cv::setNumThreads(n);
      const Features more = extract_features(c.gray, c.features, c.levels, c.mask);
      // Stops here on a mismatch, since cv::norm() below throws on matrices of different sizes.
      ASSERT_EQ(more.points.size(), one.points.size()) << n << " threads";
      EXPECT_EQ(more.points, one.points);
      EXPECT_EQ(more.angles, one.angles);
      EXPECT_EQ(more.sizes, one.sizes);
      EXPECT_EQ(cv::norm(more.descriptors, one.descriptors, cv::NORM_HAMMING), 0);
    }
  }
  cv::setNumThreads(threads);
}

}  // namespace
}  // namespace fa::tracker
