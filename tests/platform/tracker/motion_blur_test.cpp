#include "platform/tracker/motion_blur.hpp"

#include "make_pages/view_synthesis.hpp"
#include "platform/tracker/synthetic_views.hpp"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace fa::tracker {
namespace {

using testing::small_pages;

// The frame smeared as a camera moving in a straight line smears it.
cv::Mat smeared(const cv::Mat& frame, const MotionBlur& blur) {
  cv::Mat out;
  cv::filter2D(frame, out, -1, smear_kernel(blur));
  return out;
}

double angle_apart(double a, double b) {
  const double d = std::fmod(std::abs(a - b), 180.0);
  return std::min(d, 180 - d);
}

// A page over clutter in a webcam's frame, turned and a little tilted, with sensor noise.
cv::Mat sample_frame() {
  static const cv::Mat page = small_pages(1)[0].second;
  const cv::Size frame_size(640, 480);
  pages::ViewSpec view;
  view.coverage = 0.3;
  view.roll_deg = 20;
  view.tilt_deg = 25;
  view.offset = {30, -20};
  cv::Mat clutter;
  cv::cvtColor(pages::clutter_background(7, frame_size), clutter, cv::COLOR_BGR2GRAY);
  cv::Mat frame = pages::render_view(page, pages::view_homography(page.size(), frame_size, view), clutter);
  cv::Mat noise(frame.size(), CV_16S), wide;
  cv::RNG(5).fill(noise, cv::RNG::NORMAL, 0, 3);
  frame.convertTo(wide, CV_16S);
  cv::Mat(wide + noise).convertTo(frame, CV_8U);
  return frame;
}

// Smears of 6 to 8 pixels in seven directions, found closely enough to undo them (within
// 20° and 2 pixels the undone frame is found as often as with the true smear).
TEST(MotionBlurTest, FindsTheSmearsDirectionAndLength) {
  const cv::Mat frame = sample_frame();
  for (const MotionBlur truth : {MotionBlur{6, 0}, MotionBlur{7, 35}, MotionBlur{6, 60}, MotionBlur{8, 90},
                                 MotionBlur{7, 115}, MotionBlur{8, 140}, MotionBlur{6, 165}}) {
    SCOPED_TRACE(::testing::Message() << truth.length_px << " px at " << truth.angle_deg << "°");
    const MotionBlur found = estimate_motion_blur(smeared(frame, truth));
    EXPECT_LE(angle_apart(found.angle_deg, truth.angle_deg), 20.0);
    EXPECT_NEAR(found.length_px, truth.length_px, 2.0);
  }
}

TEST(MotionBlurTest, UndoingTheSmearBringsBackThePageInPlace) {
  const cv::Mat frame = sample_frame();
  const MotionBlur blur{9, 35};
  const cv::Mat blurred = smeared(frame, blur);
  const cv::Mat restored = remove_motion_blur(blurred, blur, 0.02);
  ASSERT_EQ(restored.size(), frame.size());
  ASSERT_EQ(restored.type(), CV_8U);
  // Edges are where a smear shows: compare the gradients, away from the frame's border.
  auto edges = [](const cv::Mat& g) {
    cv::Mat dx, dy, m;
    cv::Sobel(g, dx, CV_32F, 1, 0);
    cv::Sobel(g, dy, CV_32F, 0, 1);
    cv::magnitude(dx, dy, m);
    return m(cv::Rect(20, 20, g.cols - 40, g.rows - 40)).clone();
  };
  const cv::Mat sharp = edges(frame);
  const double before = cv::norm(edges(blurred), sharp, cv::NORM_L1);
  const double after = cv::norm(edges(restored), sharp, cv::NORM_L1);
  EXPECT_LT(after, 0.8 * before);
  // A shifted result would be farther off than the smeared frame itself.
  cv::Mat moved;
  cv::warpAffine(restored, moved, cv::Matx23d(1, 0, 2, 0, 1, 0), restored.size());
  EXPECT_LT(after, cv::norm(edges(moved), sharp, cv::NORM_L1));
}

TEST(MotionBlurTest, FramesTooSmallToMeasureShowNoSmear) {
  for (const cv::Size size : {cv::Size(1, 1), cv::Size(40, 30), cv::Size(600, 20)}) {
    const MotionBlur found = estimate_motion_blur(cv::Mat(size, CV_8U, cv::Scalar(128)));
    EXPECT_EQ(found.length_px, 0);
  }
  // A flat frame has no edges to measure either, and undoing nothing changes nothing.
  const cv::Mat flat(120, 160, CV_8U, cv::Scalar(90));
  EXPECT_EQ(estimate_motion_blur(flat).length_px, 0);
  EXPECT_EQ(cv::norm(remove_motion_blur(flat, {7, 20}, 0.05), flat, cv::NORM_INF), 0);
}

}  // namespace
}  // namespace fa::tracker
