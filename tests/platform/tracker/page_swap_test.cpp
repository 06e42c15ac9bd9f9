// A page put in the place of the followed one (a turned leaf, a page slid under the
// camera) with no frame between them, or a cut to another page at another place. The
// booklet's pages share their layout, so the old page's template still fits the new one
// there: the tracker must give the old one up in that frame and see the new page at once.
#include "platform/tracker/page_tracker.hpp"

#include "make_pages/page_art.hpp"
#include "make_pages/view_synthesis.hpp"
#include "platform/tracker/synthetic_views.hpp"

#include <opencv2/imgproc.hpp>

#include <algorithm>

#include <gtest/gtest.h>

namespace fa::tracker {
namespace {

using S = TargetStatus;

const cv::Size kCameraFrame{640, 480};
constexpr int kBefore = 20, kAfter = 20;

class PageSwapTest : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  // The whole booklet, so the pages' common layout is the booklet's.
  static void SetUpTestSuite() {
    images_ = testing::small_pages(pages::kPageCount);
    db_ = new TargetDatabase(TargetDatabase::from_images(images_));
  }
  static void TearDownTestSuite() {
    delete db_;
    db_ = nullptr;
  }

  // The camera sways slowly over the same place; page `first` lies there for kBefore
  // frames, then page `second`.
  static std::vector<cv::Mat> swap_clip(int first, int second) {
    cv::Mat background;
    cv::cvtColor(pages::clutter_background(21, kCameraFrame), background, cv::COLOR_BGR2GRAY);
    std::vector<cv::Mat> clip;
    for (int i = 0; i < kBefore + kAfter; ++i) {
      pages::ViewSpec view;
      view.coverage = 0.5;
      view.offset = {6.0 * std::sin(i * 0.3), 4.0 * std::cos(i * 0.25)};
      view.roll_deg = 2.0 * std::sin(i * 0.2);
      view.tilt_deg = 15;
      const cv::Matx33d h = pages::view_homography(testing::kPageSize, kCameraFrame, view);
      clip.push_back(pages::render_view(images_[i < kBefore ? first : second].second, h, background));
    }
    return clip;
  }

  // Page `first` on the left for kBefore frames, then page `second` on the right, each over
  // a desk of its own: stills of different pages played as one camera.
  static std::vector<cv::Mat> cut_clip(int first, int second) {
    std::vector<cv::Mat> clip;
    for (int i = 0; i < kBefore + kAfter; ++i) {
      const bool before = i < kBefore;
      cv::Mat background;
      cv::cvtColor(pages::clutter_background(before ? 31 : 32, kCameraFrame), background, cv::COLOR_BGR2GRAY);
      pages::ViewSpec view;
      view.coverage = 0.3;
      view.offset = {before ? -120.0 : 130.0, before ? -40.0 : 50.0};
      view.roll_deg = before ? 5 : -10;
      view.tilt_deg = before ? 10 : 25;
      const cv::Matx33d h = pages::view_homography(testing::kPageSize, kCameraFrame, view);
      clip.push_back(pages::render_view(images_[before ? first : second].second, h, background));
    }
    return clip;
  }

  static inline TargetDatabase* db_ = nullptr;
  static inline std::vector<std::pair<std::string, cv::Mat>> images_;
};

S status_of(const FrameResult& r, const std::string& name) {
  for (const auto& t : r.targets)
    if (t.name == name) return t.status;
  return S::NoPose;
}

// Searching in the background, each frame waits for the search it started before the next
// comes in: what a search finds is taken in one frame later.
bool sure(S s) { return s == S::Detected || s == S::Tracked; }

void expect_new_page_replaces_old(const TargetDatabase& db, const std::string& old_name, const std::string& new_name,
                                  const std::vector<cv::Mat>& clip, bool background) {
  TrackerOptions options;
  options.background_search = background;
  PageTracker tracker(db, options);
  std::vector<FrameResult> results;
  for (size_t i = 0; i < clip.size(); ++i) {
    results.push_back(tracker.process(clip[i], i / 30.0));
    tracker.wait_for_search();
  }
  const int first_shown = background ? 1 : 0;

  EXPECT_EQ(status_of(results[first_shown], old_name), S::Detected);
  for (int i = first_shown + 1; i < kBefore; ++i)
    EXPECT_EQ(status_of(results[i], old_name), S::Tracked) << "frame " << i;
  for (int i = 0; i < kBefore; ++i) EXPECT_EQ(status_of(results[i], new_name), S::NoPose) << "frame " << i;

  int detected = -1;
  for (int i = kBefore; i < kBefore + kAfter && detected < 0; ++i)
    if (status_of(results[i], new_name) == S::Detected) detected = i;
  ASSERT_GE(detected, 0) << new_name << " was never recognised";
  // Searched within the frame, the new page is seen in the frame it appears in; searched
  // in the background, once that frame's search is taken in.
  EXPECT_LE(detected - kBefore, background ? 1 : 0) << "recognised " << detected - kBefore + 1 << " frames after";
  // The old page is given up in the frame it left, and its change told first.
  for (int i = kBefore; i < kBefore + kAfter; ++i)
    EXPECT_FALSE(sure(status_of(results[i], old_name))) << "frame " << i << ": " << old_name << " still reported";
  const auto& changes = results[detected].changes;
  const auto found_at = std::find_if(changes.begin(), changes.end(), [&](const auto& c) { return c.name == new_name; });
  for (auto c = found_at; c != changes.end(); ++c)
    EXPECT_NE(c->name, old_name) << "the old page's change came after the new page's";
  // From then on the old page is at most kept briefly at its last pose, never followed.
  for (int i = detected; i < kBefore + kAfter; ++i) {
    const S old_status = status_of(results[i], old_name);
    EXPECT_TRUE(old_status == S::NoPose || old_status == S::Extended)
        << "frame " << i << ": " << status_name(old_status);
    EXPECT_NE(status_of(results[i], new_name), S::NoPose) << "frame " << i;
  }
  EXPECT_EQ(status_of(results.back(), old_name), S::NoPose);
  for (const auto& r : results)
    for (const auto& t : r.targets)
      EXPECT_TRUE(t.name == old_name || t.name == new_name) << t.name << " was never shown";
}

TEST_P(PageSwapTest, TheNewPageReplacesTheOldOne) {
  const auto [first, second] = GetParam();
  expect_new_page_replaces_old(*db_, images_[first].first, images_[second].first, swap_clip(first, second), false);
}

TEST_P(PageSwapTest, SearchedInTheBackgroundTheNewPageReplacesTheOldOne) {
  const auto [first, second] = GetParam();
  expect_new_page_replaces_old(*db_, images_[first].first, images_[second].first, swap_clip(first, second), true);
}

// Pairs of pages laid out alike (the reported case first) and unlike.
INSTANTIATE_TEST_SUITE_P(Pages, PageSwapTest,
                         ::testing::Values(std::pair{3, 11}, std::pair{11, 3}, std::pair{0, 1}, std::pair{5, 6},
                                           std::pair{8, 17}, std::pair{14, 2}));

// A cut between stills of two pages at different places; one pair laid out alike and one
// unlike.
class PageCutTest : public PageSwapTest {};

TEST_P(PageCutTest, AfterACutTheNewPageIsSeenAtOnce) {
  const auto [first, second] = GetParam();
  expect_new_page_replaces_old(*db_, images_[first].first, images_[second].first, cut_clip(first, second), false);
}

TEST_P(PageCutTest, SearchedInTheBackgroundAfterACutTheNewPageIsSeenAFrameLater) {
  const auto [first, second] = GetParam();
  expect_new_page_replaces_old(*db_, images_[first].first, images_[second].first, cut_clip(first, second), true);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageCutTest, ::testing::Values(std::pair{3, 11}, std::pair{8, 17}));

}  // namespace
}  // namespace fa::tracker
