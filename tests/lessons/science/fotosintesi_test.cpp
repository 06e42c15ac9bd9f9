/*
 * Checks the photosynthesis loop, which shows five groups of objects in turn and starts over after
 * 57 seconds. Plant puts one object in each group and reads their active flags as a Flags array in
 * group order. The first test compares those flags with kStages on each frame; the others alter a
 * list or hide the page and look at chosen times.
 */
#include "lessons/science/fotosintesi.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "science_world.hpp"

namespace {

using fa::fotosintesi;
using Flags = std::array<bool, 5>;  // nutrienti, linfa1, raggi, ossigeno, linfa2

// One object per group, all shown by the scene.
struct Plant {
  Plant() : t(eng::WorldOptions{.frame_time = 0.5}) {
    page = &t.make("page");
    loop = &t.make("plant", page).add<fotosintesi>();
    const char* names[] = {"nutrients", "sap 1", "rays", "oxygen", "sap 2"};
    for (int i = 0; i < 5; ++i) group[i] = &t.make(names[i], page);
    loop->nutrienti = {group[0]};
    loop->linfa1 = {group[1]};
    loop->raggi = {group[2]};
    loop->ossigeno = {group[3]};
    loop->linfa2 = {group[4]};
  }
  Flags shown() const {
    Flags f;
    for (int i = 0; i < 5; ++i) f[i] = group[i]->active_self();
    return f;
  }

  test::ScienceWorld t;
  eng::SceneObject* page;
  fotosintesi* loop;
  std::array<eng::SceneObject*, 5> group;
};

struct Stage {
  double from;
  Flags shown;
};

// The scene's flags stay until each group's own step hides it; a pass takes 57 s.
const std::vector<Stage> kStages = {
    {0, {1, 1, 1, 1, 0}},  {10, {0, 1, 1, 1, 0}},  {25, {0, 0, 1, 1, 0}},  {35, {0, 0, 0, 1, 0}},
    {45, {0, 0, 0, 0, 1}}, {57, {1, 0, 0, 0, 0}},  {67, {0, 1, 0, 0, 0}},  {82, {0, 0, 1, 0, 0}},
    {92, {0, 0, 0, 1, 0}}, {102, {0, 0, 0, 0, 1}}, {114, {1, 0, 0, 0, 0}},
};

// Gives the flags of the last stage begun by that time. At 30 s the stages from 0, 10 and 25 s
// qualify and the last wins, giving {0, 0, 1, 1, 0}. This relies on kStages being sorted by time.
Flags expected_at(double time) {
  Flags f = kStages.front().shown;
  for (const Stage& s : kStages)
    if (s.from <= time) f = s.shown;
  return f;
}

TEST(Fotosintesi, EveryStageBeginsOnTimeAcrossASecondPass) {
  Plant p;
  // Running to 120 s goes past 114 s, so the start of a third pass is checked too.
  while (p.t.world.frame() == 0 || p.t.world.time() < 120) {
    p.t.world.step();
    ASSERT_EQ(p.shown(), expected_at(p.t.world.time())) << "at " << p.t.world.time() << " s";
  }
}

TEST(Fotosintesi, AnObjectInTwoListsFollowsEachInTurn) {
  Plant p;
  eng::SceneObject& both = p.t.make("in both", p.page);
  p.loop->linfa2.push_back(&both);
  p.loop->nutrienti.push_back(&both);
  // Runs the first frame, at 0 s, in which the loop takes its first step.
  p.t.run_until(0);
  EXPECT_TRUE(both.active_self());  // hidden by the sap, then shown by the nutrients
  p.t.run_until(10);
  EXPECT_FALSE(both.active_self());
  p.t.run_until(45);
  EXPECT_TRUE(both.active_self());
  p.t.run_until(57);
  EXPECT_TRUE(both.active_self());
}

TEST(Fotosintesi, AnEmptyListMakesItsStepAPlainWait) {
  Plant p;
  p.loop->raggi.clear();
  p.t.run_until(25);
  EXPECT_EQ(p.shown(), (Flags{0, 0, 1, 1, 0}));  // the rays object keeps the scene's flag
  p.t.run_until(35);
  EXPECT_EQ(p.shown(), (Flags{0, 0, 1, 1, 0}));
  p.t.run_until(57);
  // The empty step still takes its 10 s: oxygen comes and goes on schedule and the second pass
  // begins at 57 s.
  EXPECT_EQ(p.shown(), (Flags{1, 0, 1, 0, 0}));
}

TEST(Fotosintesi, AMissingElementEndsTheLoopForGood) {
  Plant p;
  eng::SceneObject& gone = p.t.make("gone", p.page);
  p.loop->linfa1 = {&gone, p.group[1]};
  p.t.world.destroy(gone);
  p.t.run_until(10);
  EXPECT_FALSE(p.group[0]->active_self());  // the hiding before the missing element happened
  p.t.run_until(60);
  // Sap 1 is still shown because of the scene's flag, not the loop: the missing element comes
  // first in its list. At 57 s no new pass brings the nutrients back.
  EXPECT_EQ(p.shown(), (Flags{0, 1, 1, 1, 0}));
  EXPECT_EQ(p.t.world.running_sequences(), 0u);
}

TEST(Fotosintesi, HidingThePlantEndsTheLoopAndKeepsTheFlags) {
  Plant p;
  p.t.run_until(30);
  // At 30 s the rays stage is on, and its flags are the ones expected at 130 s, long after the
  // page is shown again.
  p.page->set_active(false);
  p.t.run_until(40);
  p.page->set_active(true);
  p.t.run_until(130);
  EXPECT_EQ(p.shown(), (Flags{0, 0, 1, 1, 0}));
}

}  // namespace
