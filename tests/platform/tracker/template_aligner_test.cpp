/*
 * Checks that aligning a page's template to a frame recovers the homography the frame was drawn
 * with, starting from a guess shifted by a known amount. It covers each reach, a wide search
 * followed by an ordinary alignment, and a GuessedView shared by many alignments, which must give
 * exactly what separate ones give. The pages come from the suite's shared database, so tests must
 * leave it unchanged.
 */
#include "platform/tracker/template_aligner.hpp"

#include "platform/tracker/page_geometry.hpp"
#include "platform/tracker/synthetic_views.hpp"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace fa::tracker {
namespace {

using testing::frame_with_page;
using testing::frontal_view;
using testing::kPageSize;

class TemplateAlignerTest : public testing::SmallDatabaseTest<TemplateAlignerTest> {};

// The largest distance, in frame pixels, between where the two homographies put a page corner.
double corner_error(const Alignment& a, const cv::Matx33d& truth) {
  return max_corner_shift(project_corners(a.homography, kPageSize), project_corners(truth, kPageSize));
}

TEST_F(TemplateAlignerTest, EveryReachAlignsAGuessCloseBy) {
  const cv::Matx33d truth = frontal_view(0.45, {}, 10, 20);
  const cv::Mat frame = frame_with_page(images_[1].second, truth, 6);
  // Multiplying on the left shifts the page after projection, so the offsets are frame pixels: 2
  // right and 1 up, about 2.2 in all. Handing back the guess unchanged would therefore fail the
  // 1.0 limit below.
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
  // 36 right and 16 down is about 39 pixels, an eighth of the 320-pixel width.
  const cv::Matx33d guess = cv::Matx33d(1, 0, 36, 0, 1, 16, 0, 0, 1) * truth;
  const Alignment wide = align_to_template(frame, db_->targets()[1], guess, TemplateCopy::sharp, Reach::wide);
  ASSERT_TRUE(wide.ok);
  const Alignment again = align_to_template(frame, db_->targets()[1], wide.homography);
  ASSERT_TRUE(again.ok);
  EXPECT_GE(again.inliers, 0.8 * again.visible);
  EXPECT_LT(corner_error(again, truth), 1.0);
}

// Equality is exact, with no tolerance, and failed alignments are compared as well: both must fail
// with the same numbers.
bool same(const Alignment& a, const Alignment& b) {
  return a.ok == b.ok && a.inliers == b.inliers && a.visible == b.visible && a.rms_px == b.rms_px &&
         cv::norm(cv::Mat(a.homography), cv::Mat(b.homography), cv::NORM_INF) == 0;
}

// One view serves every alignment from its guess, whatever was aligned through it before:
// each gives what an alignment made afresh gives, for this target and for other pages.
TEST_F(TemplateAlignerTest, AViewSharedByAlignmentsGivesWhatFreshOnesGive) {
  const cv::Matx33d truth = frontal_view(0.45, {}, 10, 20);
  const cv::Mat frame = frame_with_page(images_[1].second, truth, 6);
  const cv::Matx33d guess = cv::Matx33d(1, 0, 9, 0, 1, -5, 0, 0, 1) * truth;
  GuessedView view(frame, db_->targets()[1], guess);
  // Page 1 comes back after page 2, so anything page 2 left behind in the view would show up as a
  // difference. Pages 2 and 3 are not in the frame, but they have page 1's size and so fit its
  // view.
  for (int t : {1, 2, 1, 3}) {
    const Target& target = db_->targets()[t];
    ASSERT_TRUE(view.fits(target));
    for (Reach reach : {Reach::near, Reach::wide, Reach::full})
      EXPECT_TRUE(same(align_to_template(view, target, TemplateCopy::sharp, reach),
                       align_to_template(frame, target, guess, TemplateCopy::sharp, reach)))
          << t << " " << int(reach);
    EXPECT_TRUE(same(align_to_template(view, target, TemplateCopy::softened),
                     align_to_template(frame, target, guess, TemplateCopy::softened)))
        << t;
    for (SecondChance chance : {SecondChance::softened, SecondChance::wide}) {
      GuessedView fresh(frame, target, guess);
      EXPECT_TRUE(
          same(align_on_second_chance(view, target, chance, 2), align_on_second_chance(fresh, target, chance, 2)))
          << t << " " << int(chance);
    }
  }
  // Two failed alignments can also be the same, so this makes sure that the page in the frame
  // really does align through the much-used view.
  EXPECT_TRUE(align_to_template(view, db_->targets()[1]).ok);
}

// A target whose image has another size maps the guess to other template pixels.
TEST_F(TemplateAlignerTest, AViewFitsOnlyTargetsOfItsSizes) {
  const cv::Mat frame = frame_with_page(images_[1].second, frontal_view(0.45), 6);
  GuessedView view(frame, db_->targets()[1], frontal_view(0.45));
  cv::Mat wider;
  // 520 x 340 instead of 480 x 340: a change in one side is enough for the view not to fit.
  cv::resize(images_[2].second, wider, {images_[2].second.cols + 40, images_[2].second.rows});
  const TargetDatabase other = TargetDatabase::from_images({{"wider", wider}});
  EXPECT_FALSE(view.fits(other.targets()[0]));
  EXPECT_TRUE(view.fits(db_->targets()[0]));
}

}  // namespace
}  // namespace fa::tracker
