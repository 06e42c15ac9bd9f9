#include "platform/tracker/camera_pose_fit.hpp"

#include "platform/tracker/page_geometry.hpp"
#include "platform/tracker/synthetic_views.hpp"

#include <gtest/gtest.h>

namespace fa::tracker {
namespace {

using testing::frontal_view;
using testing::kFrameSize;
using testing::kPageSize;

cv::Point2f mapped(const cv::Matx33d& h, cv::Point2f p) {
  const cv::Vec3d q = h * cv::Vec3d(p.x, p.y, 1);
  return {float(q[0] / q[2]), float(q[1] / q[2])};
}

struct Matches {
  std::vector<cv::Point2f> target, frame;
};

// `right` matches spread over a patch of the page, up to a pixel off, and `chance` ones
// anywhere on the page and in the frame.
Matches matches_of(const cv::Matx33d& view, cv::Rect2f patch, int right, int chance, int seed) {
  cv::RNG rng(seed);
  Matches m;
  for (int i = 0; i < right; ++i) {
    const cv::Point2f p(rng.uniform(patch.x, patch.x + patch.width), rng.uniform(patch.y, patch.y + patch.height));
    m.target.push_back(p);
    m.frame.push_back(mapped(view, p) + cv::Point2f(rng.uniform(-1.f, 1.f), rng.uniform(-1.f, 1.f)));
  }
  for (int i = 0; i < chance; ++i) {
    m.target.emplace_back(rng.uniform(0.f, float(kPageSize.width)), rng.uniform(0.f, float(kPageSize.height)));
    m.frame.emplace_back(rng.uniform(0.f, float(kFrameSize.width)), rng.uniform(0.f, float(kFrameSize.height)));
  }
  return m;
}

struct SteepView {
  double coverage, tilt_deg, roll_deg;
  cv::Point2d offset;
  cv::Rect2f patch;  // where on the page the right matches lie
};

// The right matches cover a fifth of the page or less, and chance matches are nearly as
// many: a homography through such matches can swing the rest of the page anywhere.
TEST(CameraPoseFit, PlacesSteepPagesFromMatchesGatheredInOnePart) {
  const SteepView views[] = {
      {0.30, 59.5, 64.3, {20, -4}, {60, 90, 110, 60}},
      {0.25, 55.0, 277.0, {10, -3}, {300, 200, 90, 90}},
      {0.45, 45.0, 190.0, {-15, 8}, {20, 20, 120, 70}},
      {0.20, 30.0, 10.0, {0, 0}, {200, 120, 80, 80}},
  };
  for (const SteepView& v : views) {
    SCOPED_TRACE(::testing::Message() << "tilt " << v.tilt_deg << ", roll " << v.roll_deg);
    const cv::Matx33d view = frontal_view(v.coverage, v.offset, v.roll_deg, v.tilt_deg);
    const Matches m = matches_of(view, v.patch, 11, 8, int(v.roll_deg));
    const auto fit = fit_camera_pose(m.target, m.frame, kPageSize, kFrameSize, {});
    ASSERT_TRUE(fit.has_value());
    EXPECT_GE(fit->inliers, 11);
    EXPECT_LE(fit->inliers, 12);  // a chance match may land near the view
    EXPECT_TRUE(plausible_view(fit->homography, kPageSize, kFrameSize));
    // Far from the patch a pixel off there moves a corner by tens: a start the template
    // alignment then refines.
    const Corners truth = project_corners(view, kPageSize);
    EXPECT_LT(max_corner_shift(project_corners(fit->homography, kPageSize), truth), 30.0);
  }
}

TEST(CameraPoseFit, FindsNoViewWhenTooFewMatchesAgree) {
  const cv::Matx33d view = frontal_view(0.4, {0, 0}, 30, 40);
  CameraPoseFitOptions options;
  options.min_inliers = 6;
  const Matches few = matches_of(view, {100, 100, 200, 120}, 4, 12, 5);
  EXPECT_FALSE(fit_camera_pose(few.target, few.frame, kPageSize, kFrameSize, options).has_value());
  const Matches three = matches_of(view, {100, 100, 200, 120}, 3, 0, 5);
  EXPECT_FALSE(fit_camera_pose(three.target, three.frame, kPageSize, kFrameSize, options).has_value());
  const Matches enough = matches_of(view, {100, 100, 200, 120}, 6, 12, 5);
  EXPECT_TRUE(fit_camera_pose(enough.target, enough.frame, kPageSize, kFrameSize, options).has_value());
}

TEST(CameraPoseFit, GivesTheSameViewForTheSameMatches) {
  const Matches m = matches_of(frontal_view(0.3, {5, 5}, 120, 50), {50, 50, 150, 100}, 9, 9, 11);
  const auto a = fit_camera_pose(m.target, m.frame, kPageSize, kFrameSize, {});
  const auto b = fit_camera_pose(m.target, m.frame, kPageSize, kFrameSize, {});
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->inliers, b->inliers);
  EXPECT_EQ(cv::norm(a->homography - b->homography), 0.0);
}

// A camera of another field of view sees the page otherwise: the fit must use the one given.
TEST(CameraPoseFit, UsesTheCameraFieldOfViewItIsGiven) {
  const cv::Matx33d view = frontal_view(0.35, {10, 0}, 200, 50);
  const Matches m = matches_of(view, {80, 60, 300, 200}, 14, 0, 3);
  CameraPoseFitOptions narrow;
  narrow.hfov_deg = 25;
  narrow.threshold_px = 2;
  const auto right = fit_camera_pose(m.target, m.frame, kPageSize, kFrameSize, {});
  ASSERT_TRUE(right.has_value());
  EXPECT_EQ(right->inliers, 14);
  const auto wrong = fit_camera_pose(m.target, m.frame, kPageSize, kFrameSize, narrow);
  EXPECT_TRUE(!wrong || wrong->inliers < 14);
}

}  // namespace
}  // namespace fa::tracker
