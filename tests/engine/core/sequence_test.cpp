/*
 * Starts coroutine sequences on a behaviour and compares the frame numbers they note with the
 * frames in which each wait should end. The first step runs inside start_sequence and later ones
 * when the world steps, so a test starts a sequence, runs a number of frames and reads the notes.
 * The world's count of running sequences shows whether one has really ended.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/scene_builder.hpp"

namespace {

// Notes the frame in which each step of its sequence ran.
class Stepper : public eng::Behaviour {
 public:
  static constexpr const char* kind = "Stepper";
  std::vector<uint64_t> steps;
  double seconds = 0.5;

  eng::Sequence waits() {
    steps.push_back(world().frame());
    co_await eng::next_frame();
    steps.push_back(world().frame());
    co_await eng::wait_seconds(seconds);
    steps.push_back(world().frame());
    co_await eng::end_of_frame();
    steps.push_back(world().frame());
  }
  // Never returns by itself, so it ends only when something outside ends it.
  eng::Sequence forever() {
    while (true) {
      steps.push_back(world().frame());
      co_await eng::wait_seconds(1);
    }
  }
  eng::Sequence failing() {
    steps.push_back(1);
    co_await eng::next_frame();
    // Throws on an object without children, so the 2 is never noted.
    object().child(3);
    steps.push_back(2);
  }
};

TEST(Sequences, FirstStepRunsInsideTheStartCallAndWaitsLandInTheirFrames) {
  test::TestWorld t;  // 1/30 s frames; the first frame runs at time 0
  t.frames(1);
  auto& s = t.make("o").add<Stepper>();
  s.start_sequence(s.waits());
  EXPECT_EQ(s.steps, (std::vector<uint64_t>{1}));
  t.frames(1);
  EXPECT_EQ(s.steps, (std::vector<uint64_t>{1, 2}));
  t.frames(15);  // 0.5 s after frame 2 (time 1/30) is frame 17 (time 16/30)
  // The last two notes share frame 17 because the end-of-frame wait resumes within the frame it
  // was asked in.
  EXPECT_EQ(s.steps, (std::vector<uint64_t>{1, 2, 17, 17}));
  EXPECT_EQ(t.world.running_sequences(), 0u);
}

TEST(Sequences, SecondsAreAppTimeWhateverTheFrameTime) {
  test::TestWorld t(eng::WorldOptions{.frame_time = 0.25});
  t.frames(1);
  auto& s = t.make("o").add<Stepper>();
  s.start_sequence(s.forever());
  t.frames(8);  // two seconds
  // One second is four frames of 0.25 s, hence steps of 4 from frame 1.
  EXPECT_EQ(s.steps, (std::vector<uint64_t>{1, 5, 9}));
}

TEST(Sequences, DeactivationEndsThemForGood) {
  test::TestWorld t;
  auto& o = t.make("o");
  auto& s = o.add<Stepper>();
  t.frames(1);
  s.start_sequence(s.forever());
  // The second step is due 30 frames after frame 1, in frame 31, and this runs to frame 32.
  t.frames(31);
  EXPECT_EQ(s.steps.size(), 2u);
  o.set_active(false);
  EXPECT_EQ(t.world.running_sequences(), 0u);
  o.set_active(true);
  // Three seconds, enough for several more steps if activation revived the sequence.
  t.frames(90);
  EXPECT_EQ(s.steps.size(), 2u);
}

TEST(Sequences, AFailingStepIsLoggedAndEndsTheSequence) {
  test::TestWorld t;
  auto& s = t.make("holder").add<Stepper>();
  s.start_sequence(s.failing());
  t.frames(3);
  EXPECT_EQ(s.steps, (std::vector<uint64_t>{1}));
  EXPECT_TRUE(t.logged("child 3 of 'holder'"));
  EXPECT_EQ(t.world.running_sequences(), 0u);
}

TEST(Sequences, CannotStartOnAnInactiveObject) {
  test::TestWorld t;
  auto& s = t.make("o", nullptr, false).add<Stepper>();
  s.start_sequence(s.forever());
  // Not even the first step ran, though it normally runs inside the start call.
  EXPECT_TRUE(s.steps.empty());
  EXPECT_TRUE(t.logged("inactive"));
}

}  // namespace
