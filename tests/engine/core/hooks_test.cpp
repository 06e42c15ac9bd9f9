/*
 * Attaches small behaviours to objects in a test world, runs whole frames and checks which hooks
 * ran, in what order and in which frame. Most of the behaviours write to a vector or counter owned
 * by the test, while others act on the scene in the middle of a pass by throwing, activating or
 * destroying. A hook pass covers the whole scene before the next pass begins, so the place of an
 * object in scene order decides what has already run when one behaviour changes another.
 * Expectations are read between frames, once the passes have finished.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/camera.hpp"
#include "support/scene_builder.hpp"

namespace {

using Calls = std::vector<std::string>;

// Records every hook it receives, tagged with its own label.
class Recorder : public eng::Behaviour {
 public:
  static constexpr const char* kind = "Recorder";
  Recorder(Calls* c, std::string l) : calls(c), label(std::move(l)) {}
  Calls* calls;
  std::string label;
  void activated() override { calls->push_back(label + ".activated"); }
  void start_up() override { calls->push_back(label + ".start_up"); }
  void per_frame() override { calls->push_back(label + ".per_frame"); }
  void late_per_frame() override { calls->push_back(label + ".late"); }
  void gui_pass() override { calls->push_back(label + ".gui"); }
};

// Overrides one hook and nothing else, so its kind must carry exactly one hook bit. The counter
// sits in the behaviour, so it can be read only while the behaviour lives.
class PerFrameOnly : public eng::Behaviour {
 public:
  static constexpr const char* kind = "PerFrameOnly";
  int frames = 0;
  void per_frame() override { ++frames; }
};

// Counts into a number that outlives it.
class Counting : public eng::Behaviour {
 public:
  static constexpr const char* kind = "Counting";
  explicit Counting(int* n) : frames(n) {}
  int* frames;
  void per_frame() override { ++*frames; }
};

class Thrower : public eng::Behaviour {
 public:
  static constexpr const char* kind = "Thrower";
  // The objects that carry this have no children, so the look-up throws out of the hook in every
  // frame.
  void per_frame() override { object().child(19); }
};

class Activator : public eng::Behaviour {
 public:
  static constexpr const char* kind = "Activator";
  eng::SceneObject* target = nullptr;
  // The target must be set before the first frame, as it is dereferenced without a check.
  void per_frame() override { target->set_active(true); }
};

class Destroyer : public eng::Behaviour {
 public:
  static constexpr const char* kind = "Destroyer";
  eng::SceneObject* target = nullptr;
  void per_frame() override {
    // Clearing the pointer makes this a single destruction: the object is freed after the frame,
    // and the next frame must not reach it again.
    if (target) world().destroy(*target), target = nullptr;
  }
};

// On an active object the add itself runs the activation hook, so "label.activated" is already in
// the list when this returns. On an inactive object nothing is recorded yet.
Recorder& recorder(eng::SceneObject& o, Calls& calls, std::string label) {
  return o.add<Recorder>(&calls, std::move(label));
}

TEST(Hooks, OnlyImplementedHooksAreKnown) {
  // Compares the whole mask, not one bit, so a hook wrongly reported as implemented fails here
  // too.
  EXPECT_EQ(eng::kind_of<PerFrameOnly>().hooks, unsigned(eng::kHookPerFrame));
  EXPECT_TRUE(eng::kind_of<Recorder>().hooks & eng::kHookGuiPass);
  // Recorder inherits this hook without overriding it, so its bit must stay clear.
  EXPECT_FALSE(eng::kind_of<Recorder>().hooks & eng::kHookAfterCameraDraw);
}

TEST(Hooks, FrameOrderIsStartUpThenPerFrameThenLateThenGuiInSceneOrder) {
  test::TestWorld t;
  Calls calls;
  auto& a = t.make("a");
  // As a child of "a", "b" comes before the later root "c" in scene order.
  auto& b = t.make("b", &a);
  auto& c = t.make("c");
  recorder(a, calls, "a");
  recorder(b, calls, "b");
  recorder(c, calls, "c");
  calls.clear();  // activation hooks ran as they were added
  t.frames(1);
  Calls expected{"a.start_up", "b.start_up", "c.start_up", "a.per_frame", "b.per_frame", "c.per_frame",
                 "a.late",     "b.late",     "c.late",     "a.gui",       "b.gui",       "c.gui"};
  EXPECT_EQ(calls, expected);
}

TEST(Hooks, StartUpWaitsForTheFirstActiveFrameAndRunsOnce) {
  test::TestWorld t;
  Calls calls;
  // The page is inactive and the lesson's own flag is on, so the lesson is held back only by its
  // parent.
  auto& page = t.make("page", nullptr, false);
  auto& lesson = t.make("lesson", &page);
  recorder(lesson, calls, "l");
  t.frames(3);
  EXPECT_TRUE(calls.empty());
  page.set_active(true);
  // Activation is reported inside set_active, before any frame runs; start-up still waits for the
  // next frame.
  EXPECT_EQ(calls, Calls{"l.activated"});
  t.frames(1);
  // Switching off and on between frames gives a second "activated" but no second "start_up".
  page.set_active(false);
  page.set_active(true);
  t.frames(1);
  Calls expected{"l.activated", "l.start_up",  "l.per_frame", "l.late", "l.gui",
                 "l.activated", "l.per_frame", "l.late",      "l.gui"};
  EXPECT_EQ(calls, expected);
}

TEST(Hooks, ObjectActivatedDuringAFrameStartsInTheNextFrame) {
  test::TestWorld t;
  Calls calls;
  auto& hidden = t.make("hidden", nullptr, false);
  recorder(hidden, calls, "h");

  t.make("driver").add<Activator>().target = &hidden;
  t.frames(1);
  // The start-up pass was over when the driver's per-frame hook activated the object. Until it has
  // started up it gets no per-frame, late or gui call either, so activation is the only entry.
  EXPECT_EQ(calls, Calls{"h.activated"});
  t.frames(1);
  EXPECT_EQ(calls[1], "h.start_up");
}

TEST(Hooks, DeactivatedObjectsPauseTheirHooks) {
  test::TestWorld t;
  auto& o = t.make("o");
  auto& p = o.add<PerFrameOnly>();
  t.frames(2);
  o.set_active(false);
  t.frames(5);
  // The five inactive frames add nothing, and the count later goes on from 2 to 3 instead of
  // restarting.
  EXPECT_EQ(p.frames, 2);
  o.set_active(true);
  t.frames(1);
  EXPECT_EQ(p.frames, 3);
}

TEST(Hooks, AnErrorInOneHookIsLoggedAndTheOthersStillRun) {
  test::TestWorld t;
  // Made first, so its error comes before the hook of "fine" in the same pass. Two counted frames
  // show that the pass goes on after it.
  t.make("broken").add<Thrower>();
  auto& p = t.make("fine").add<PerFrameOnly>();
  t.frames(2);
  EXPECT_EQ(p.frames, 2);
  EXPECT_TRUE(t.logged("child 19 of 'broken'"));
}

TEST(Hooks, DestroyedDuringAPassIsSkippedAndFreedAfterTheFrame) {
  test::TestWorld t;
  auto& d = t.make("destroyer");
  auto& victim = t.make("victim");
  int victim_frames = 0;
  // The reference turns false once the component is gone, which is why the count is kept in a
  // local variable: it can still be read after the victim is freed.
  eng::Ref<Counting> ref = &victim.add<Counting>(&victim_frames);

  // The destroyer comes first in scene order, so the victim's hook is after it in the pass.
  d.add<Destroyer>().target = &victim;
  t.frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(victim_frames, 0);
  EXPECT_FALSE(t.world.find("victim"));
  // One more pass with the victim freed and the destroyer's target null; it only has to complete.
  t.frames(1);
}

// Notes which camera just drew.
class DrawWatcher : public eng::Behaviour {
 public:
  static constexpr const char* kind = "DrawWatcher";
  explicit DrawWatcher(Calls* c) : calls(c) {}
  Calls* calls;
  // Runs once for each camera that drew, although the watcher's own object has no camera, so one
  // frame with three cameras gives three names.
  void after_camera_draw() override { calls->push_back(world().current_camera()->object().name()); }
};

TEST(Hooks, CamerasDrawByDepthEvenWhenADepthChangesBetweenFrames) {
  test::TestWorld t;
  Calls drawn;
  t.make("watcher").add<DrawWatcher>(&drawn);
  eng::Camera& a = t.make("a").add<eng::Camera>();
  eng::Camera& b = t.make("b").add<eng::Camera>();
  // "b" keeps its default depth, which sorts below 1. The first frame therefore draws b, a (1), c
  // (5), and after b moves to 9 the order is a (1), c (5), b (9).
  t.make("c").add<eng::Camera>().depth = 5;
  a.depth = 1;
  t.frames(1);
  EXPECT_EQ(drawn, (Calls{"b", "a", "c"})) << "lower depth first, equal depths in scene order";
  drawn.clear();
  b.depth = 9;  // no change to the tree: the order must still follow
  t.frames(1);
  EXPECT_EQ(drawn, (Calls{"a", "c", "b"}));
}

}  // namespace
