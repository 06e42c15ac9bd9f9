#include "platform/tracker/camera_tracker.hpp"

#include "make_pages/page_art.hpp"
#include "platform/tracker/synthetic_views.hpp"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/components/image_target.hpp"
#include "support/scene_builder.hpp"

namespace {

using eng::TrackingStatus;
namespace testing_views = fa::tracker::testing;

constexpr int kTargets = 3;
constexpr int kShownPage = 1;

// What a clip frame shows: nothing but clutter, or the shown page drifting slowly.
enum class Shot { Clutter, Page, OtherPage };

// Writes the clip as numbered PNG frames; the page drifts a pixel a frame so the tracker
// follows a moving view, not a frozen one.
void write_clip(const std::filesystem::path& dir, const std::vector<Shot>& shots) {
  const auto pages = testing_views::small_pages(kTargets);
  const cv::Mat other = [] {
    cv::Mat gray;
    cv::cvtColor(fa::pages::draw_other_page(77, testing_views::kPageSize), gray, cv::COLOR_BGR2GRAY);
    return gray;
  }();
  for (size_t i = 0; i < shots.size(); ++i) {
    const cv::Matx33d h = testing_views::frontal_view(0.45, {double(i % 20) - 10.0, 0.0}, 5.0);
    cv::Mat frame = shots[i] == Shot::Clutter ? testing_views::clutter_frame(int(i))
                    : shots[i] == Shot::Page  ? testing_views::frame_with_page(pages[kShownPage].second, h, int(i))
                                              : testing_views::frame_with_page(other, h, int(i));
    char name[32];
    std::snprintf(name, sizeof name, "frame_%03zu.png", i);
    cv::imwrite((dir / name).string(), frame);
  }
}

std::vector<Shot> shots(std::initializer_list<std::pair<Shot, int>> runs) {
  std::vector<Shot> out;
  for (auto [shot, count] : runs) out.insert(out.end(), count, shot);
  return out;
}

// A world with the page target objects of the first pages; every status delivered to a
// target's handler is recorded with the frame it came in.
class CameraTrackerWorld : public ::testing::Test {
 protected:
  struct Delivery {
    std::string target;
    TrackingStatus status;
    int frame;
  };

  void SetUp() override {
    targets_dir = testing_views::fresh_folder("ar_camera_targets");
    clip_dir = testing_views::fresh_folder("ar_camera_clip");
    // The database's cache goes to a folder of the test's own, not the user's.
    cache_dir = testing_views::fresh_folder("ar_camera_cache");
    ::setenv("XDG_CACHE_HOME", cache_dir.c_str(), 1);
    for (const auto& [name, gray] : testing_views::small_pages(kTargets))
      cv::imwrite((targets_dir / (name + ".png")).string(), gray);
  }
  void TearDown() override {
    std::filesystem::remove_all(targets_dir);
    std::filesystem::remove_all(clip_dir);
    std::filesystem::remove_all(cache_dir);
  }

  // Plays the clip through the camera tracker service, one world frame per camera frame.
  void play(const std::vector<Shot>& clip) {
    write_clip(clip_dir, clip);
    world.world.platform().set_tracker(fa::make_camera_tracker(clip_dir.string(), targets_dir.string()));
    for (int i = 0; i < kTargets; ++i) {
      const std::string name = fa::pages::target_name(i);
      eng::ImageTarget& target = world.make(name).add<eng::ImageTarget>();
      target.target_name = name;
      world.world.platform().tracker().register_status_handler(
          target, target, [this, name](TrackingStatus, TrackingStatus now) {
            deliveries.push_back({name, now, int(world.world.frame())});
          });
    }
    world.frames(int(clip.size()));
  }

  // The statuses delivered to `target`, leaving out limited (a momentarily poor pose):
  // tracked, limited for a frame, tracked again is one stretch of tracking.
  std::vector<TrackingStatus> statuses_of(const std::string& target) const {
    std::vector<TrackingStatus> out;
    for (const auto& d : deliveries)
      if (d.target == target && d.status != TrackingStatus::limited && (out.empty() || out.back() != d.status))
        out.push_back(d.status);
    return out;
  }
  int first_frame_with(const std::string& target, TrackingStatus status, int after = 0) const {
    for (const auto& d : deliveries)
      if (d.target == target && d.status == status && d.frame > after) return d.frame;
    return -1;
  }

  test::TestWorld world;
  std::filesystem::path targets_dir, clip_dir, cache_dir;
  std::vector<Delivery> deliveries;
};

TEST_F(CameraTrackerWorld, ReportsAPageAsItComesLeavesAndReturns) {
  // 5 frames of clutter, the page for 12, clutter for 24 (longer than the extended
  // time), the page again for 8.
  play(shots({{Shot::Clutter, 5}, {Shot::Page, 12}, {Shot::Clutter, 24}, {Shot::Page, 8}}));
  const std::string shown = fa::pages::target_name(kShownPage);
  using S = TrackingStatus;
  EXPECT_EQ(statuses_of(shown),
            (std::vector<S>{S::detected, S::tracked, S::extended, S::no_pose, S::detected, S::tracked}));
  EXPECT_GT(first_frame_with(shown, S::detected), 5) << "a page was reported before it was shown";
  EXPECT_GT(first_frame_with(shown, S::extended), 17) << "lost while still in view";
  EXPECT_GT(first_frame_with(shown, S::detected, 18), 41) << "found again before it returned";
  for (const auto& d : deliveries) EXPECT_EQ(d.target, shown) << "a page that was never shown was reported";
  EXPECT_EQ(world.world.objects_named(shown).front()->get<eng::ImageTarget>().status, S::tracked);
  EXPECT_FALSE(std::filesystem::is_empty(cache_dir / "fascicolo-ar")) << "the database is kept for the next start";
}

TEST_F(CameraTrackerWorld, ReportsNothingForClutterAndPagesThatAreNoTarget) {
  play(shots({{Shot::Clutter, 6}, {Shot::OtherPage, 10}}));
  EXPECT_TRUE(deliveries.empty()) << deliveries.size() << " statuses, first for " << deliveries.front().target;
}

TEST(CameraTrackerSetup, MissingCameraInputOrTargetsIsAClearError) {
  const auto targets = testing_views::fresh_folder("ar_camera_setup");
  cv::imwrite((targets / "PAG-03-04.png").string(), testing_views::small_pages(1).front().second);
  ::setenv("XDG_CACHE_HOME", (targets / "cache").c_str(), 1);
  const std::string missing = (targets / "no_such_clip.mp4").string();
  try {
    fa::make_camera_tracker(missing, targets.string());
    ADD_FAILURE() << "a missing camera file was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("no_such_clip.mp4"), std::string::npos) << e.what();
  }
  EXPECT_THROW(fa::make_camera_tracker(targets.string(), (targets / "no_targets").string()), std::runtime_error);
  std::filesystem::remove_all(targets);
}

}  // namespace
