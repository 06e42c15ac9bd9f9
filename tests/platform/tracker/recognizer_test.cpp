#include "platform/tracker/recognizer.hpp"

#include "make_pages/view_synthesis.hpp"
#include "platform/tracker/page_geometry.hpp"
#include "platform/tracker/synthetic_views.hpp"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

namespace fa::tracker {
namespace {

using testing::clutter_frame;
using testing::frame_with_page;
using testing::frontal_view;
using testing::kPageSize;

struct SteepCoveredView {
  int page;
  double coverage, tilt_deg, roll_deg;
  cv::Point2d offset;
  double covered;  // share of the page's width, from its right edge, under clutter
  int blur_px;     // horizontal motion blur (0: none)
  int seed;
};

cv::Matx33d view_homography(const SteepCoveredView& v) {
  return frontal_view(v.coverage, v.offset, v.roll_deg, v.tilt_deg);
}

cv::Mat render(const cv::Mat& page, const SteepCoveredView& v) {
  const cv::Matx33d h = view_homography(v);
  cv::Mat frame = frame_with_page(page, h, v.seed);
  std::vector<cv::Point> band;
  for (auto [x, y] : {std::pair{1.0 - v.covered, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {1.0 - v.covered, 1.0}}) {
    const cv::Vec3d p = h * cv::Vec3d(x * kPageSize.width, y * kPageSize.height, 1);
    band.emplace_back(int(p[0] / p[2]), int(p[1] / p[2]));
  }
  cv::Mat mask(frame.size(), CV_8U, cv::Scalar(0));
  cv::fillConvexPoly(mask, band, cv::Scalar(255));
  clutter_frame(v.seed + 77).copyTo(frame, mask);
  if (v.blur_px > 0) {
    cv::Mat kernel = cv::Mat::zeros(v.blur_px | 1, v.blur_px | 1, CV_32F);
    kernel.row(kernel.rows / 2).setTo(1.0f / float(v.blur_px | 1));
    cv::filter2D(frame, frame, -1, kernel);
  }
  return frame;
}

class RecognizerTest : public testing::SmallDatabaseTest<RecognizerTest> {
 protected:
  // Each view is found, as the right page and within `max_shift_px` at the corners, by the
  // recognizer as it is, and not by it `without` the part under test.
  static void expect_found_only_with_all_parts(const std::vector<SteepCoveredView>& views,
                                               const RecognizerOptions& without, double max_shift_px) {
    const std::vector<bool> skip(db_->targets().size(), false);
    for (const auto& v : views) {
      SCOPED_TRACE(::testing::Message() << "page " << v.page << ", tilt " << v.tilt_deg);
      const cv::Mat frame = render(images_[v.page].second, v);
      EXPECT_TRUE(recognize(frame, *db_, skip, {}, without).empty());
      const std::vector<Recognition> found = recognize(frame, *db_, skip, {}, RecognizerOptions{});
      ASSERT_EQ(found.size(), 1u);
      EXPECT_EQ(found[0].target, v.page);
      const Corners truth = project_corners(view_homography(v), kPageSize);
      EXPECT_LT(max_corner_shift(project_corners(found[0].alignment.homography, kPageSize), truth), max_shift_px);
    }
  }
};

// Steep views with a good part of the page covered: the few matches that are right gather
// on what shows of it, and no homography through them places the page plausibly.
TEST_F(RecognizerTest, SteepHalfCoveredViewsAreFoundFromTheCameraPose) {
  RecognizerOptions no_camera_pose;
  no_camera_pose.min_camera_inliers = 0;
  no_camera_pose.loose_ratio = 0;  // which also finds these views
  no_camera_pose.min_smear_px = 0;
  // The covered corners lie beyond every agreeing point: a few pixels off there is the right place.
  expect_found_only_with_all_parts(
      {{3, 0.297, 59.52, 64.3, {26.4, -3.9}, 0.49, 0, 177}, {2, 0.280, 52.83, 201.1, {25.6, 5.6}, 0.30, 0, 999}},
      no_camera_pose, 12.0);
}

// A steep view with much of the page covered, and one blurred by motion: the page draws most
// of the frame's votes, but too few right ones among them for any fit to place it.
TEST_F(RecognizerTest, AStandoutPageIsSearchedAgainWithMoreFeatures) {
  RecognizerOptions two_searches;
  two_searches.last_features = 0;
  two_searches.loose_ratio = 0;  // which also finds these views
  two_searches.min_smear_px = 0;
  expect_found_only_with_all_parts(
      {{0, 0.445, 59.11, 336.1, {15.2, 23.8}, 0.44, 3, 33774}, {1, 0.332, 52.80, 37.6, {27.2, -11.8}, 0.09, 9, 63479}},
      two_searches, 8.0);
}

// Steep views, a third or more of the page covered or blurred by motion: the page's words
// recur across it, so the ratio test drops most of the right matches that are left, and
// what it keeps fits no pose near the page's.
TEST_F(RecognizerTest, CoveredOrBlurredViewsAreFoundFromTheirLooserMatches) {
  RecognizerOptions strict_ratio_only;
  strict_ratio_only.loose_ratio = 0;
  strict_ratio_only.min_smear_px = 0;
  expect_found_only_with_all_parts({{3, 0.305, 53.86, 218.3, {-29.3, 17.0}, 0.34, 3, 28031},
                                    {3, 0.208, 53.95, 94.3, {17.3, 17.3}, 0.44, 6, 73247},
                                    {1, 0.258, 53.73, 6.9, {4.9, 2.7}, 0.30, 8, 37258}},
                                   strict_ratio_only, 8.0);
}

// Views smeared by 8 or 9 pixels of motion, partly covered: no search of the frame as it came
// finds them, and the same searches of the frame with its smear undone do.
TEST_F(RecognizerTest, SmearedViewsAreFoundOnceTheSmearIsUndone) {
  RecognizerOptions as_it_came;
  as_it_came.min_smear_px = 0;
  expect_found_only_with_all_parts({{0, 0.284, 41.11, 332.5, {-26.1, -17.0}, 0.31, 9, 16015},
                                    {2, 0.202, 24.07, 321.5, {18.0, -0.9}, 0.21, 8, 38874},
                                    {1, 0.205, 54.43, 296.4, {-4.6, 6.4}, 0.17, 8, 27250},
                                    {0, 0.258, 42.59, 134.4, {22.2, 4.8}, 0.17, 8, 5646}},
                                   as_it_came, 4.0);
}

// A large view, blurred and with two fifths of it covered: dozens of features agree on its
// pose, but the template's fine corners are smeared past following, so no alignment confirms
// it. It is found at the pose its features fit.
TEST_F(RecognizerTest, AViewTheTemplateCannotFollowIsPlacedByItsFeatures) {
  RecognizerOptions template_confirmed_only;
  template_confirmed_only.place_by_features = false;
  // Its corners lie outside the frame, where a fit to the part in view is a few pixels off.
  expect_found_only_with_all_parts({{2, 0.886, 28.50, 171.7, {-0.3, -11.5}, 0.43, 5, 61077}}, template_confirmed_only,
                                   12.0);
}

// Views found by each of the searches (the first, the later ones, those of the frame with its
// smear undone) and a frame with no page: whatever threads recognition is given, it does the
// same work, in another order, and finds the same pages at the same poses.
TEST_F(RecognizerTest, WhatIsFoundDoesNotDependOnTheThreads) {
  const std::vector<SteepCoveredView> views = {{1, 0.4, 20.0, 10.0, {5.0, -3.0}, 0.0, 0, 11},
                                               {0, 0.445, 59.11, 336.1, {15.2, 23.8}, 0.44, 3, 33774},
                                               {3, 0.208, 53.95, 94.3, {17.3, 17.3}, 0.44, 6, 73247},
                                               {0, 0.284, 41.11, 332.5, {-26.1, -17.0}, 0.31, 9, 16015},
                                               {2, 0.202, 24.07, 321.5, {18.0, -0.9}, 0.21, 8, 38874}};
  std::vector<cv::Mat> frames;
  for (const auto& v : views) frames.push_back(render(images_[v.page].second, v));
  frames.push_back(clutter_frame(5));
  const std::vector<bool> skip(db_->targets().size(), false);
  const int threads = cv::getNumThreads();
  auto found_with = [&](int n, const cv::Mat& frame) {
    cv::setNumThreads(n);
    return recognize(frame, *db_, skip, {}, RecognizerOptions{});
  };
  for (size_t i = 0; i < frames.size(); ++i) {
    const std::vector<Recognition> one = found_with(1, frames[i]);
    EXPECT_EQ(one.empty(), i + 1 == frames.size()) << "frame " << i;
    for (int n : {2, 4}) {
      const std::vector<Recognition> more = found_with(n, frames[i]);
      ASSERT_EQ(more.size(), one.size()) << "frame " << i << ", " << n << " threads";
      for (size_t k = 0; k < one.size(); ++k) {
        EXPECT_EQ(more[k].target, one[k].target);
        EXPECT_EQ(more[k].alignment.inliers, one[k].alignment.inliers);
        EXPECT_EQ(more[k].feature_inliers, one[k].feature_inliers);
        EXPECT_EQ(cv::norm(cv::Mat(more[k].alignment.homography), cv::Mat(one[k].alignment.homography), cv::NORM_INF),
                  0);
      }
    }
  }
  cv::setNumThreads(threads);
}

// Candidates whose start overlaps a confirmed view are checked no further: pages side by
// side in one frame do not overlap, and each is found by the one search.
TEST_F(RecognizerTest, PagesSideBySideAreAllFoundInOneSearch) {
  struct Placed {
    int page;
    cv::Point2d offset;
    double roll_deg;
  };
  const std::vector<std::vector<Placed>> frames = {{{0, {-75, -40}, 5}, {3, {75, 45}, -8}},
                                                   {{1, {-80, 0}, 0}, {2, {80, 0}, 3}},
                                                   {{2, {-75, 45}, -4}, {0, {75, -45}, 6}}};
  const std::vector<bool> skip(db_->targets().size(), false);
  for (size_t f = 0; f < frames.size(); ++f) {
    cv::Mat frame = clutter_frame(int(f) + 21);
    for (const Placed& p : frames[f]) {
      const cv::Matx33d h = frontal_view(0.2, p.offset, p.roll_deg);
      frame = pages::render_view(images_[p.page].second, h, frame);
    }
    const std::vector<Recognition> found = recognize(frame, *db_, skip, {}, RecognizerOptions{});
    std::vector<int> expected, targets;
    for (const Placed& p : frames[f]) expected.push_back(p.page);
    for (const Recognition& r : found) targets.push_back(r.target);
    std::sort(expected.begin(), expected.end());
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, expected) << "frame " << f;
    for (const Recognition& r : found) {
      const auto placed =
          std::find_if(frames[f].begin(), frames[f].end(), [&](const Placed& p) { return p.page == r.target; });
      if (placed == frames[f].end()) continue;
      const Corners truth = project_corners(frontal_view(0.2, placed->offset, placed->roll_deg), kPageSize);
      EXPECT_LT(max_corner_shift(project_corners(r.alignment.homography, kPageSize), truth), 2.0) << "frame " << f;
    }
  }
}

}  // namespace
}  // namespace fa::tracker
