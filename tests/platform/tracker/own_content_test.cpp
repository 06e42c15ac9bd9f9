/*
 * Checks that content scores tell which page a frame shows when part of it is hidden. Each test
 * renders page 2 frontally, covers its right half with clutter, and scores the targets through one
 * homography and a mask of the page parts to compare. The scores are indexed by target, so the
 * tests compare entries directly.
 */
#include "platform/tracker/own_content.hpp"

#include "platform/tracker/synthetic_views.hpp"
#include "platform/tracker/target_database.hpp"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <algorithm>

namespace fa::tracker {
namespace {

using testing::clutter_frame;
using testing::frame_with_page;
using testing::frontal_view;

class OwnContentTest : public testing::SmallDatabaseTest<OwnContentTest> {
 protected:
  // Page `page` seen frontally with its right half covered by clutter.
  static cv::Mat half_covered_view(int page, const cv::Matx33d& h) {
    cv::Mat frame = frame_with_page(images_[page].second, h, 3);
    const cv::Size s = images_[page].second.size();
    std::vector<cv::Point> quad;
    // Corners go around the half in order, as fillConvexPoly needs a convex outline: top middle,
    // top right, bottom right, bottom middle.
    for (cv::Point2d p : {cv::Point2d(s.width / 2.0, 0),
                          {double(s.width), 0},
                          {double(s.width), double(s.height)},
                          {s.width / 2.0, double(s.height)}}) {
      const cv::Vec3d q = h * cv::Vec3d(p.x, p.y, 1);
      // Dividing by the third coordinate turns the homogeneous point into pixels; the cast drops
      // the fraction, so the covered edge may be off by under a pixel.
      quad.emplace_back(int(q[0] / q[2]), int(q[1] / q[2]));
    }
    cv::Mat mask(frame.size(), CV_8U, cv::Scalar(0));
    cv::fillConvexPoly(mask, quad, cv::Scalar(255));
    clutter_frame(11).copyTo(frame, mask);
    return frame;
  }
};

// One row of two cells: the left is marked, the right, under the clutter, is not.
const cv::Mat kLeftHalf = (cv::Mat_<uchar>(1, 2) << 255, 0);

TEST_F(OwnContentTest, HalfCoveredPageScoresHighestOverTheHalfThatShows) {
  const cv::Matx33d h = frontal_view(0.6);
  const cv::Mat frame = half_covered_view(2, h);
  const auto scores = own_content_scores(frame, db_->targets(), 2, h, kLeftHalf);
  ASSERT_EQ(scores.size(), db_->targets().size());
  for (int t : {0, 1, 3}) EXPECT_GT(scores[2], scores[t] + 0.1) << "target " << t;
  // Over the whole page the covered half drags the score down.
  EXPECT_GT(scores[2], own_content_score(frame, db_->targets()[2], h));
}

TEST_F(OwnContentTest, WrongPageAtTheViewsPlaceScoresBelowTheShownPage) {
  const cv::Matx33d h = frontal_view(0.6);
  const cv::Mat frame = half_covered_view(2, h);
  // Checked as page 3 (as if aligned through the layout the pages share), the view still
  // shows page 2's content best.
  const auto scores = own_content_scores(frame, db_->targets(), 3, h, kLeftHalf);
  EXPECT_GT(scores[2], scores[3]);
}

TEST_F(OwnContentTest, NothingMarkedLetsNoTargetStandOut) {
  const cv::Matx33d h = frontal_view(0.6);
  const auto scores = own_content_scores(half_covered_view(2, h), db_->targets(), 2, h, cv::Mat::zeros(1, 2, CV_8U));
  // Equality is exact: with no cell marked, not even rounding may separate the targets.
  EXPECT_TRUE(std::all_of(scores.begin(), scores.end(), [&](double s) { return s == scores[0]; }));
}

}  // namespace
}  // namespace fa::tracker
