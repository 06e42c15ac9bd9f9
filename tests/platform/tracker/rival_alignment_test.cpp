#include "platform/tracker/rival_alignment.hpp"

#include "platform/tracker/synthetic_views.hpp"
#include "platform/tracker/template_aligner.hpp"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <numeric>

namespace fa::tracker {
namespace {

using testing::frame_with_page;
using testing::frontal_view;

class RivalAlignmentTest : public testing::SmallDatabaseTest<RivalAlignmentTest> {
 protected:
  static std::vector<int> every_target() {
    std::vector<int> all(db_->targets().size());
    std::iota(all.begin(), all.end(), 0);
    return all;
  }
  // Page `page` seen a little tilted and smeared by the camera's motion.
  static cv::Mat blurred_view(int page, const cv::Matx33d& h) {
    cv::Mat frame = frame_with_page(images_[page].second, h, 5);
    cv::Mat kernel = cv::Mat::zeros(7, 7, CV_32F);
    kernel.row(3).setTo(1.0f / 7);
    cv::filter2D(frame, frame, -1, kernel);
    return frame;
  }
};

TEST_F(RivalAlignmentTest, ShownPageOutdoesEveryOtherPageAtItsPose) {
  const cv::Matx33d h = frontal_view(0.7, {}, 20, 25);
  const cv::Mat frame = blurred_view(1, h);
  const Alignment own = align_to_template(frame, db_->targets()[1], h);
  ASSERT_TRUE(own.ok);
  const int rival = best_rival_inliers(frame, db_->targets(), 1, every_target(), own.homography, own.inliers);
  // The other pages agree only where the layout is shared.
  EXPECT_GT(own.inliers, 1.6 * rival) << own.inliers << " vs " << rival;
}

TEST_F(RivalAlignmentTest, WrongPageIsOutdoneByTheShownOne) {
  // Page 3 checked at page 2's view: page 2, among the rivals, agrees at more points.
  const cv::Matx33d h = frontal_view(0.7, {}, 20, 25);
  const cv::Mat frame = blurred_view(2, h);
  const Alignment wrong = align_to_template(frame, db_->targets()[3], h);
  const int wrong_points = wrong.ok ? wrong.inliers : 0;
  const int rival = best_rival_inliers(frame, db_->targets(), 3, every_target(), h, 1000);
  EXPECT_GT(rival, wrong_points);
}

TEST_F(RivalAlignmentTest, TargetIsNoRivalOfItself) {
  const cv::Matx33d h = frontal_view(0.7);
  EXPECT_EQ(best_rival_inliers(blurred_view(0, h), db_->targets(), 0, {0}, h, 1000), 0);
}

}  // namespace
}  // namespace fa::tracker
