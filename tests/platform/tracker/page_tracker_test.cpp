#include "platform/tracker/page_tracker.hpp"

#include "make_pages/page_art.hpp"
#include "make_pages/view_synthesis.hpp"
#include "platform/tracker/synthetic_views.hpp"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>

namespace fa::tracker {
namespace {

using testing::clutter_frame;
using testing::frame_with_page;
using testing::frontal_view;

constexpr double kDt = 1.0 / 30;

class PageTrackerTest : public testing::SmallDatabaseTest<PageTrackerTest> {
 protected:
  static const cv::Mat& page(int i) { return images_[i].second; }

  // Searches from now on run in the background, and each frame waits for the search it
  // started before the next comes in: what a search finds is taken in one frame later.
  void search_in_background() {
    TrackerOptions options;
    options.background_search = true;
    background_ = std::make_unique<PageTracker>(*db_, options);
  }
  PageTracker& tracker() { return background_ ? *background_ : tracker_; }

  // Runs the frames and records every status change and every target reported.
  void play(const std::vector<cv::Mat>& frames) {
    for (const auto& f : frames) {
      FrameResult r = tracker().process(f, time_);
      tracker().wait_for_search();
      time_ += kDt;
      for (const auto& c : r.changes) changes_.push_back(c);
      for (const auto& t : r.targets) ++reported_[t.name];
      results_.push_back(r);
    }
  }

  std::vector<std::tuple<std::string, TargetStatus, TargetStatus>> change_list() const {
    std::vector<std::tuple<std::string, TargetStatus, TargetStatus>> got;
    for (const auto& c : changes_) got.emplace_back(c.name, c.previous, c.current);
    return got;
  }

  PageTracker tracker_{*db_};
  std::unique_ptr<PageTracker> background_;
  double time_ = 0;
  std::vector<StatusChange> changes_;
  std::map<std::string, int> reported_;
  std::vector<FrameResult> results_;
};

cv::Matx33d moving_view(int i) { return frontal_view(0.45, {-20.0 + 2.0 * i, 5.0 - i * 0.5}, 10 + i * 0.5, 20); }

std::vector<cv::Mat> moving_clip(const cv::Mat& page, int frames, int seed) {
  std::vector<cv::Mat> clip;
  for (int i = 0; i < frames; ++i) clip.push_back(frame_with_page(page, moving_view(i), seed));
  return clip;
}

std::vector<cv::Mat> empty_clip(int frames, int seed) {
  std::vector<cv::Mat> clip;
  for (int i = 0; i < frames; ++i) clip.push_back(clutter_frame(seed));
  return clip;
}

TEST_F(PageTrackerTest, StatusesFollowAppearFollowLeaveAndReturn) {
  play(empty_clip(3, 1));
  play(moving_clip(page(1), 12, 2));
  play(empty_clip(25, 1));  // longer than the extended time of 0.5 s
  play(moving_clip(page(1), 3, 3));

  using S = TargetStatus;
  const auto got = change_list();
  const std::vector<std::tuple<std::string, S, S>> expected = {
      {"PAG-05-06", S::NoPose, S::Detected},  {"PAG-05-06", S::Detected, S::Tracked},
      {"PAG-05-06", S::Tracked, S::Extended}, {"PAG-05-06", S::Extended, S::NoPose},
      {"PAG-05-06", S::NoPose, S::Detected},  {"PAG-05-06", S::Detected, S::Tracked}};
  // The last clip may end right after the second detection.
  ASSERT_GE(got.size(), 5u);
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "change " << i;
  EXPECT_EQ(reported_.size(), 1u) << "only the shown page may ever be reported";
  // Recognised on the first frame showing it, then followed without a gap.
  EXPECT_TRUE(results_[2].targets.empty());
  ASSERT_EQ(results_[3].targets.size(), 1u);
  EXPECT_EQ(results_[3].targets[0].status, S::Detected);
  for (int i = 4; i < 15; ++i) {
    ASSERT_EQ(results_[i].targets.size(), 1u) << "frame " << i;
    EXPECT_EQ(results_[i].targets[0].status, S::Tracked) << "frame " << i;
  }
}

// Searched in the background, the page is declared one frame later than within the frame,
// and where it is in the frame it is declared in, not where it was in the frame searched
// (the page moves about two pixels a frame).
TEST_F(PageTrackerTest, SearchedInTheBackgroundThePageAppearsAFrameLaterWhereItIsNow) {
  search_in_background();
  play(empty_clip(3, 1));
  play(moving_clip(page(1), 12, 2));
  play(empty_clip(25, 1));
  play(moving_clip(page(1), 4, 3));

  using S = TargetStatus;
  const std::vector<std::tuple<std::string, S, S>> expected = {{"PAG-05-06", S::NoPose, S::Detected},
                                                               {"PAG-05-06", S::Detected, S::Tracked},
                                                               {"PAG-05-06", S::Tracked, S::Extended},
                                                               {"PAG-05-06", S::Extended, S::NoPose},
                                                               {"PAG-05-06", S::NoPose, S::Detected}};
  const auto got = change_list();
  ASSERT_GE(got.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "change " << i;
  EXPECT_EQ(reported_.size(), 1u);
  EXPECT_TRUE(results_[3].targets.empty()) << "the search of the first frame showing the page is still running";
  for (int i = 4; i < 15; ++i) {
    ASSERT_EQ(results_[i].targets.size(), 1u) << "frame " << i;
    EXPECT_EQ(results_[i].targets[0].status, i == 4 ? S::Detected : S::Tracked) << "frame " << i;
    const Corners truth = project_corners(moving_view(i - 3), testing::kPageSize);
    EXPECT_LT(max_corner_shift(results_[i].targets[0].corners, truth), 2.0) << "frame " << i;
  }
}

TEST_F(PageTrackerTest, ResetDropsWhatASearchInTheBackgroundWouldFind) {
  search_in_background();
  const cv::Mat frame = frame_with_page(page(2), frontal_view(0.4, {10, -5}, 25, 30), 4);
  tracker().process(frame, 0);
  tracker().wait_for_search();
  tracker().reset();
  EXPECT_TRUE(tracker().process(frame, kDt).targets.empty()) << "a search from before the reset was taken in";
  tracker().wait_for_search();
  const FrameResult r = tracker().process(frame, 2 * kDt);
  ASSERT_EQ(r.targets.size(), 1u);
  EXPECT_EQ(r.targets[0].name, "PAG-07-08");
}

TEST_F(PageTrackerTest, CornersAndPoseMatchTheView) {
  const cv::Matx33d h = frontal_view(0.4, {10, -5}, 25, 30);
  play({frame_with_page(page(2), h, 4), frame_with_page(page(2), h, 4)});
  ASSERT_EQ(results_.back().targets.size(), 1u);
  const TargetResult& t = results_.back().targets[0];
  EXPECT_EQ(t.name, "PAG-07-08");
  const Corners truth = project_corners(h, testing::kPageSize);
  EXPECT_LT(max_corner_shift(t.corners, truth), 2.0);
  EXPECT_GT(t.pose.tvec[2], 0.0) << "the page lies in front of the camera";
  cv::Matx33d r;
  cv::Rodrigues(t.pose.rvec, r);
  const double tilt = std::acos(std::abs(r(2, 2))) * 180 / CV_PI;
  EXPECT_NEAR(tilt, 30.0, 3.0);
}

// A photo far larger than a camera's frame, held either way: a page's corners there are too
// large for the detector, so it is tracked shrunk, and reported in the photo's own pixels.
TEST_F(PageTrackerTest, APhotoIsTrackedAsACameraFrameInItsOwnPixels) {
  constexpr double kUp = 10;
  const cv::Matx33d h = frontal_view(0.4, {10, -5}, 25, 30);
  cv::Mat landscape;
  cv::resize(frame_with_page(page(2), h, 4), landscape, {}, kUp, kUp, cv::INTER_CUBIC);
  Corners truth = project_corners(h, testing::kPageSize);
  for (auto& c : truth) c = (c + cv::Point2f(0.5f, 0.5f)) * float(kUp) - cv::Point2f(0.5f, 0.5f);
  for (const bool portrait : {false, true}) {
    tracker().reset();
    results_.clear();
    cv::Mat photo = landscape;
    Corners expected = truth;
    if (portrait) {
      cv::rotate(landscape, photo, cv::ROTATE_90_CLOCKWISE);
      for (auto& c : expected) c = {float(landscape.rows - 1) - c.y, c.x};
    }
    play({photo, photo});
    ASSERT_EQ(results_.back().targets.size(), 1u) << "portrait " << portrait;
    const TargetResult& t = results_.back().targets[0];
    EXPECT_EQ(t.name, "PAG-07-08");
    EXPECT_LT(max_corner_shift(t.corners, expected), 2.0 * kUp) << "portrait " << portrait;
    if (portrait) continue;  // the field of view is the frame's width, another one held so
    cv::Matx33d r;
    cv::Rodrigues(t.pose.rvec, r);
    EXPECT_NEAR(std::acos(std::abs(r(2, 2))) * 180 / CV_PI, 30.0, 3.0);
  }
}

// A shaking hand: the page jumps back and forth by some 20 pixels, so each frame's guess
// from the last motion lands twice as far (an eighth of the frame) from where the page is.
TEST_F(PageTrackerTest, AShakenPageStaysTrackedWhereItIs) {
  std::vector<cv::Matx33d> views;
  for (int i = 0; i < 12; ++i) views.push_back(frontal_view(0.45, {i % 2 ? 9.0 : -9.0, i % 2 ? -4.0 : 4.0}, 10, 20));
  std::vector<cv::Mat> frames;
  for (const auto& h : views) frames.push_back(frame_with_page(page(1), h, 6));
  play(frames);
  for (size_t i = 1; i < results_.size(); ++i) {
    ASSERT_EQ(results_[i].targets.size(), 1u) << "frame " << i;
    const TargetResult& t = results_[i].targets[0];
    EXPECT_EQ(t.status, TargetStatus::Tracked) << "frame " << i;
    EXPECT_LT(max_corner_shift(t.corners, project_corners(views[i], testing::kPageSize)), 2.0) << "frame " << i;
  }
}

// Spread of each corner around its mean over the frames, averaged over the four corners.
double corner_spread(const std::vector<Corners>& seen) {
  double total = 0;
  for (int k = 0; k < 4; ++k) {
    cv::Point2d mean;
    for (const auto& c : seen) mean += cv::Point2d(c[k]) / double(seen.size());
    double sq = 0;
    for (const auto& c : seen) sq += std::pow(c[k].x - mean.x, 2) + std::pow(c[k].y - mean.y, 2);
    total += std::sqrt(sq / seen.size());
  }
  return total / 4;
}

// A page held still before a camera whose sensor noise changes every frame: the lesson drawn
// on it must stand still, whether the page is small, steep, or large in an HD-like frame
// (where the template has less detail than the frame).
TEST_F(PageTrackerTest, AStillPageStandsStillThroughSensorNoise) {
  struct Still {
    int page;
    double coverage, roll_deg, tilt_deg, enlarged;
  };
  for (const Still& v : {Still{2, 0.3, 10, 20, 1}, Still{1, 0.5, -20, 55, 1}, Still{3, 0.8, 5, 10, 2}}) {
    SCOPED_TRACE(::testing::Message() << "page " << v.page << ", coverage " << v.coverage << ", tilt " << v.tilt_deg);
    tracker().reset();
    results_.clear();
    const cv::Matx33d h = frontal_view(v.coverage, {6, -4}, v.roll_deg, v.tilt_deg);
    cv::Mat still = frame_with_page(page(v.page), h, 9);
    cv::resize(still, still, {}, v.enlarged, v.enlarged, cv::INTER_CUBIC);
    const cv::Matx33d enlarge = resize_mapping(testing::kFrameSize, still.size());
    std::vector<cv::Mat> frames;
    cv::RNG rng(17);
    for (int i = 0; i < 24; ++i) {
      cv::Mat noise(still.size(), CV_16S), frame;
      rng.fill(noise, cv::RNG::NORMAL, 0, 4);
      cv::add(still, noise, frame, cv::noArray(), CV_8U);
      frames.push_back(frame);
    }
    play(frames);
    std::vector<Corners> seen;
    for (size_t i = 3; i < results_.size(); ++i) {
      ASSERT_EQ(results_[i].targets.size(), 1u) << "frame " << i;
      EXPECT_EQ(results_[i].targets[0].status, TargetStatus::Tracked) << "frame " << i;
      seen.push_back(results_[i].targets[0].corners);
    }
    EXPECT_LT(corner_spread(seen), 0.3);
    EXPECT_LT(max_corner_shift(seen.back(), project_corners(enlarge * h, testing::kPageSize)), 2.0 * v.enlarged);
  }
}

// Jumps too far to follow: the page may be found again, but it is never reported where it
// is not (a template aligned through a few points of a repeating layout).
TEST_F(PageTrackerTest, AJerkedPageIsNeverShownAtAWrongPlace) {
  for (double jump : {16.0, 30.0}) {
    tracker_.reset();
    results_.clear();
    std::vector<cv::Matx33d> views;
    for (int i = 0; i < 12; ++i)
      views.push_back(frontal_view(0.45, {i % 2 ? jump : -jump, (i % 2 ? -0.45 : 0.45) * jump}, 10, 20));
    std::vector<cv::Mat> frames;
    for (const auto& h : views) frames.push_back(frame_with_page(page(1), h, 6));
    play(frames);
    for (size_t i = 0; i < results_.size(); ++i) {
      ASSERT_EQ(results_[i].targets.size(), 1u) << "jump " << jump << ", frame " << i;
      const TargetResult& t = results_[i].targets[0];
      EXPECT_NE(t.status, TargetStatus::Extended) << "jump " << jump << ", frame " << i;
      EXPECT_LT(max_corner_shift(t.corners, project_corners(views[i], testing::kPageSize)), 2.0)
          << "jump " << jump << ", frame " << i;
    }
  }
}

TEST_F(PageTrackerTest, DistractorsStayUnrecognised) {
  std::vector<cv::Mat> frames;
  for (int seed = 0; seed < 12; ++seed) {
    cv::Mat other;
    cv::cvtColor(pages::draw_other_page(seed, testing::kPageSize), other, cv::COLOR_BGR2GRAY);
    frames.push_back(seed % 3 == 0 ? clutter_frame(100 + seed) : frame_with_page(other, frontal_view(0.5), 100 + seed));
  }
  play(frames);
  search_in_background();
  play(frames);
  EXPECT_TRUE(changes_.empty());
  EXPECT_TRUE(reported_.empty());
}

// A camera picture of a pixel or a line (a broken device, a stray image in a folder) shows
// no page: a page followed before is lost from view as ever, and nothing fails.
TEST_F(PageTrackerTest, FramesTooSmallForAnyPageShowNone) {
  play(moving_clip(page(0), 2, 5));
  ASSERT_EQ(reported_["PAG-03-04"], 2);
  for (const cv::Size size : {cv::Size(1, 1), cv::Size(1, 100), cv::Size(100, 1), cv::Size(40, 40)}) {
    SCOPED_TRACE(::testing::Message() << size);
    ASSERT_NO_THROW(play({cv::Mat(size, CV_8U, cv::Scalar(128))}));
    for (const auto& t : results_.back().targets) EXPECT_NE(t.status, TargetStatus::Tracked) << t.name;
  }
}

TEST_F(PageTrackerTest, TwoPagesInViewAreBothFollowed) {
  cv::Mat frame = clutter_frame(7);
  frame = pages::render_view(page(0), frontal_view(0.2, {-75, -40}, 5), frame);
  frame = pages::render_view(page(3), frontal_view(0.2, {75, 45}, -8), frame);
  play({frame, frame, frame});
  ASSERT_EQ(results_.back().targets.size(), 2u);
  EXPECT_EQ(reported_["PAG-03-04"], 3);
  EXPECT_EQ(reported_["PAG-09-10"], 3);
}

TEST_F(PageTrackerTest, ResetForgetsWithoutReportingChanges) {
  play(moving_clip(page(0), 2, 5));
  tracker_.reset();
  FrameResult r = tracker_.process(clutter_frame(5), time_);
  EXPECT_TRUE(r.targets.empty());
  EXPECT_TRUE(r.changes.empty());
}

}  // namespace
}  // namespace fa::tracker
