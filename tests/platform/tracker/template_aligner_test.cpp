#include "tracker/template_aligner.h"

#include "synthetic_views.h"
#include "tracker/page_geometry.h"

#include <gtest/gtest.h>

namespace fa::tracker {
namespace {

using testing::frame_with_page;
using testing::frontal_view;
using testing::kPageSize;

class TemplateAlignerTest : public testing::SmallDatabaseTest<TemplateAlignerTest> {};

double corner_error(const Alignment& a, const cv::Matx33d& truth) {
    return max_corner_shift(project_corners(a.homography, kPageSize), project_corners(truth, kPageSize));
}

TEST_F(TemplateAlignerTest, EveryReachAlignsAGuessCloseBy) {
    const cv::Matx33d truth = frontal_view(0.45, {}, 10, 20);
    const cv::Mat frame = frame_with_page(images_[1].second, truth, 6);
    const cv::Matx33d guess = cv::Matx33d(1, 0, 2, 0, 1, -1, 0, 0, 1) * truth;
    for (Reach reach : {Reach::near, Reach::full, Reach::wide}) {
        const Alignment a = align_to_template(frame, db_->targets()[1], guess, TemplateCopy::sharp, reach);
        ASSERT_TRUE(a.ok) << int(reach);
        EXPECT_GE(a.inliers, 0.8 * a.visible) << int(reach);
        EXPECT_LT(corner_error(a, truth), 1.0) << int(reach);
    }
}

// A guess an eighth of the frame away: the wide search finds the page, and an ordinary
// alignment from there gathers its points.
TEST_F(TemplateAlignerTest, AWideSearchFindsAPageFarFromTheGuess) {
    const cv::Matx33d truth = frontal_view(0.45, {}, 10, 20);
    const cv::Mat frame = frame_with_page(images_[1].second, truth, 6);
    const cv::Matx33d guess = cv::Matx33d(1, 0, 36, 0, 1, 16, 0, 0, 1) * truth;
    const Alignment wide = align_to_template(frame, db_->targets()[1], guess, TemplateCopy::sharp, Reach::wide);
    ASSERT_TRUE(wide.ok);
    const Alignment again = align_to_template(frame, db_->targets()[1], wide.homography);
    ASSERT_TRUE(again.ok);
    EXPECT_GE(again.inliers, 0.8 * again.visible);
    EXPECT_LT(corner_error(again, truth), 1.0);
}

}  // namespace
}  // namespace fa::tracker
