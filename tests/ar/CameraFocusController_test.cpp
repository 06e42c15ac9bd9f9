/*
 * Checks when the focus controller asks the tracker for continuous autofocus: at the tracker's
 * start and at each resume, but not at a pause. The tests play the tracker's part through
 * `report_started` and `report_paused`, whose flag is true for a pause and false for a resume, and
 * then read the mode and the number of requests.
 */
#include "ar/CameraFocusController.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "support/scene_builder.hpp"

namespace {

class FocusTest : public ::testing::Test {
 protected:
  eng::TrackerService& tracker() { return t.world.platform().tracker(); }
  // The frame runs the controller's start-up, which registers its callbacks; a report made before
  // it reaches nobody.
  void add_controller() {
    t.make("CameraFocus").add<fa::CameraFocusController>();
    t.frames(1);
  }
  test::TestWorld t;
};

TEST_F(FocusTest, TrackerStartSetsContinuousAutofocus) {
  add_controller();
  EXPECT_FALSE(tracker().focus_mode().has_value());
  tracker().report_started(t.world.log());
  EXPECT_EQ(tracker().focus_mode(), eng::FocusMode::continuous_auto);
  EXPECT_EQ(tracker().focus_requests(), 1);
}

TEST_F(FocusTest, ResumeSetsAutofocusAgainAndPauseDoesNothing) {
  add_controller();
  tracker().report_started(t.world.log());
  tracker().report_paused(t.world.log(), true);
  EXPECT_EQ(tracker().focus_requests(), 1);
  tracker().report_paused(t.world.log(), false);
  EXPECT_EQ(tracker().focus_requests(), 2);
  EXPECT_EQ(tracker().focus_mode(), eng::FocusMode::continuous_auto);
  tracker().report_paused(t.world.log(), true);
  tracker().report_paused(t.world.log(), false);
  // One request for the start and one for each of the two resumes.
  EXPECT_EQ(tracker().focus_requests(), 3);
}

TEST_F(FocusTest, NothingIsRegisteredBeforeStartUp) {
  t.make("CameraFocus").add<fa::CameraFocusController>();
  tracker().report_started(t.world.log());
  EXPECT_EQ(tracker().focus_requests(), 0);
}

TEST_F(FocusTest, CallbacksEndWithTheController) {
  add_controller();
  t.world.destroy(*t.world.objects_named("CameraFocus").front());
  // The flush completes the destruction, so it has to come before the reports.
  t.world.flush_destroyed();
  tracker().report_started(t.world.log());
  tracker().report_paused(t.world.log(), false);
  EXPECT_EQ(tracker().focus_requests(), 0);
}

// A camera that refuses continuous autofocus: the request is made once per occasion, with
// no other mode tried instead, and nothing is reported.
class RefusingTracker : public eng::TrackerService {
 public:
  // The base version is not called, so `focus_mode()` stays unset and `asked` is the record to
  // check.
  bool set_focus_mode(eng::FocusMode mode) override {
    asked.push_back(mode);
    return false;
  }
  std::vector<eng::FocusMode> asked;
};

TEST_F(FocusTest, RefusedRequestIsNotRetriedWithAnotherMode) {
  auto refusing = std::make_unique<RefusingTracker>();
  // Taken before the move, because the platform owns the tracker afterwards. The tracker must be
  // in place before the controller starts, or the callbacks would be registered with the earlier
  // one.
  RefusingTracker& r = *refusing;
  t.world.platform().set_tracker(std::move(refusing));
  add_controller();
  tracker().report_started(t.world.log());
  tracker().report_paused(t.world.log(), false);
  EXPECT_EQ(r.asked, (std::vector<eng::FocusMode>{eng::FocusMode::continuous_auto, eng::FocusMode::continuous_auto}));
  EXPECT_FALSE(r.focus_mode().has_value());
  EXPECT_TRUE(t.world.log().lines().empty());
}

}  // namespace
