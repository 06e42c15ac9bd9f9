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

#include "engine/components/camera.hpp"
#include "engine/components/image_target.hpp"
#include "support/scene_builder.hpp"

namespace {

using eng::TrackingStatus;
namespace testing_views = fa::tracker::testing;

constexpr int kTargets = 3;
constexpr int kShownPage = 1;

constexpr int kSecondPage = 2;

// What a clip frame shows: nothing but clutter, the shown page drifting slowly, a page that
// is no target, or another target page at another place (a cut).
enum class Shot { Clutter, Page, OtherPage, SecondPage };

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
    const cv::Matx33d elsewhere = testing_views::frontal_view(0.3, {140.0 + double(i % 20), 60.0}, -8.0, 20.0);
    cv::Mat frame = shots[i] == Shot::Clutter ? testing_views::clutter_frame(int(i))
                    : shots[i] == Shot::Page  ? testing_views::frame_with_page(pages[kShownPage].second, h, int(i))
                    : shots[i] == Shot::SecondPage
                        ? testing_views::frame_with_page(pages[kSecondPage].second, elsewhere, int(i))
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

  // Plays the clip through the camera tracker service, one world frame per camera frame;
  // the page targets register `late` frames after the camera started.
  void play(const std::vector<Shot>& clip, int late = 0) {
    write_clip(clip_dir, clip);
    world.world.platform().set_tracker(fa::make_camera_tracker(clip_dir.string(), targets_dir.string()));
    world.frames(late);
    for (int i = 0; i < kTargets; ++i) {
      const std::string name = fa::pages::target_name(i);
      eng::SceneObject& page = world.make(name);
      page.transform().set_world_position(kPagePlace);
      eng::ImageTarget& target = page.add<eng::ImageTarget>();
      target.target_name = name;
      tracker().register_status_handler(target, target, [this, name](TrackingStatus, TrackingStatus now) {
        deliveries.push_back({name, now, int(world.world.frame())});
      });
    }
    world.frames(int(clip.size()) - late);
  }
  eng::TrackerService& tracker() { return world.world.platform().tracker(); }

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

  static constexpr eng::Vec3 kPagePlace{0.1f, 0.2f, 0.5f};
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

TEST_F(CameraTrackerWorld, AfterACutOnlyTheNewPageIsReportedAndItsChangeComesLast) {
  play(shots({{Shot::Page, 10}, {Shot::SecondPage, 10}}));
  const std::string first = fa::pages::target_name(kShownPage), second = fa::pages::target_name(kSecondPage);
  const int cut = first_frame_with(second, TrackingStatus::detected);
  ASSERT_GT(cut, 0) << "the page after the cut was never recognised";
  EXPECT_LE(cut, 11) << "recognised " << cut - 10 << " frames after the cut";
  for (const auto& d : deliveries) {
    if (d.target != first || d.frame < 11) continue;
    EXPECT_FALSE(d.status == TrackingStatus::tracked || d.status == TrackingStatus::detected)
        << first << " reported " << eng::to_text(d.status) << " in frame " << d.frame << " after the cut";
  }
  const auto last_in_cut =
      std::find_if(deliveries.rbegin(), deliveries.rend(), [&](auto& d) { return d.frame == cut; });
  EXPECT_EQ(last_in_cut->target, second) << "the page lost was told after the page found";
}

TEST_F(CameraTrackerWorld, APageAlreadyInViewIsToldToAHandlerThatRegisters) {
  play(shots({{Shot::Page, 12}}), 6);
  const std::string shown = fa::pages::target_name(kShownPage);
  ASSERT_FALSE(deliveries.empty()) << "the page in view was not told";
  EXPECT_EQ(deliveries.front().target, shown);
  EXPECT_EQ(deliveries.front().frame, 6) << "not told at registration";
  EXPECT_TRUE(deliveries.front().status == TrackingStatus::tracked ||
              deliveries.front().status == TrackingStatus::detected);
  // And again on a resume, as a page that was in view all along.
  deliveries.clear();
  tracker().report_paused(world.world.log(), true);
  EXPECT_TRUE(deliveries.empty());
  tracker().report_paused(world.world.log(), false);
  ASSERT_EQ(deliveries.size(), 1u);
  EXPECT_EQ(deliveries.front().target, shown);
}

TEST_F(CameraTrackerWorld, TheRecognisedPageIsTheWorldsCentre) {
  eng::SceneObject& eye = world.make("ARCamera");
  eye.add<eng::Camera>().main = true;
  eng::SceneObject& rig_camera = world.make("UICamera", &eye);
  play(shots({{Shot::Clutter, 3}, {Shot::Page, 10}}));
  const eng::SceneObject& page = *world.world.objects_named(fa::pages::target_name(kShownPage)).front();
  // The page stays where the scene put it; the camera moved to see it where the camera
  // frames show it: in front, about the distance a page filling 45 % of the view is.
  EXPECT_LT(glm::length(page.transform().world_position() - kPagePlace), 1e-6f);
  const eng::Vec3 to_page = page.transform().world_position() - eye.transform().world_position();
  EXPECT_GT(glm::dot(glm::normalize(to_page), eye.transform().forward()), 0.95f);
  EXPECT_NEAR(glm::length(to_page), 0.6, 0.25);
  EXPECT_GT(glm::length(eye.transform().world_position()), 0.05f) << "the camera stayed at the origin";
  EXPECT_LT(glm::length(rig_camera.transform().world_position() - eye.transform().world_position()), 1e-6f);
}

TEST_F(CameraTrackerWorld, AfterACutTheNewPageIsTheCentre) {
  eng::SceneObject& eye = world.make("ARCamera");
  eye.add<eng::Camera>().main = true;
  // The first page lies near the frame's centre; the second some 30 degrees off the axis.
  play(shots({{Shot::Page, 8}, {Shot::SecondPage, 4}}));
  const eng::Vec3 to_page = glm::normalize(kPagePlace - eye.transform().world_position());
  const float along = glm::dot(to_page, eye.transform().forward());
  EXPECT_LT(along, 0.99f) << "the camera still sees the first page, lost, at the frame's centre";
  EXPECT_GT(along, 0.8f);
}

TEST_F(CameraTrackerWorld, TheCameraStartIsReportedAndAFileSaysOnceThatItCannotFocus) {
  play(shots({{Shot::Clutter, 4}}), 2);
  int starts = 0;
  const eng::Component& owner = world.make("focus").add<eng::ImageTarget>();
  tracker().register_started(owner, [&] { ++starts; });
  EXPECT_EQ(starts, 1) << "a start callback registered after the camera started was not called";
  EXPECT_FALSE(tracker().set_focus_mode(eng::FocusMode::continuous_auto));
  EXPECT_FALSE(tracker().set_focus_mode(eng::FocusMode::continuous_auto));
  int refusals = 0;
  for (const auto& line : world.world.log().lines())
    refusals += line.text.find("cannot take the focus mode") != std::string::npos;
  EXPECT_EQ(refusals, 1);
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
