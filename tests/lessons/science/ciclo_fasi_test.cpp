/*
 * Plays the water-cycle lesson in half-second frames and checks which arrows, objects and particle
 * effects are on at set times. Cycle builds the page and hands its parts to a ciclo_fasi, and
 * kSteps is the timetable the first test walks, comparing the whole page at each entry. The other
 * tests disturb that sequence or look past its end: they hide the page, change the number of
 * arrows, or call a phase directly. The sequence begins in the first frame, so the arrow count is
 * settled in the constructor, before the world runs.
 */
#include "lessons/science/ciclo_fasi.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "science_world.hpp"

namespace {

using fa::ciclo_fasi;

// The water-cycle page: sun and rays hidden, every arrow shown and the rain's object hidden
// by the scene, so that each step's changes show.
struct Cycle {
  // With half-second frames the whole-second times in kSteps fall exactly on a frame. The world t
  // is declared before the pointers, so it exists when the body makes objects in it.
  explicit Cycle(int arrows = 4) : t(eng::WorldOptions{.frame_time = 0.5}) {
    page = &t.make("page");
    sun = &t.make("sun", page, false);
    rays = &t.make("rays", page, false);
    vapour = &t.make("vapour", page).add<eng::ParticleSystem>();
    rain = &t.make("rain", page, false).add<eng::ParticleSystem>();
    clouds = &t.make("clouds", page).add<eng::ParticleSystem>();
    for (int i = 0; i < arrows; ++i) arrow.push_back(&t.make("arrow " + std::to_string(i), page));
    eng::SceneObject& holder = t.make("lesson", page);
    cycle = &holder.add<ciclo_fasi>();
    cycle->sole = sun;
    cycle->raggi = rays;
    cycle->vapore = vapour;
    cycle->pioggia = rain;
    cycle->nuvole = clouds;
    // The list keeps creation order, so arrow[i] is element i of freccia: evaporation shows arrow
    // 0, infiltration arrow 3.
    for (eng::SceneObject* a : arrow) cycle->freccia.push_back(a);
  }
  std::vector<bool> arrows_shown() const {
    std::vector<bool> out;
    for (eng::SceneObject* a : arrow) out.push_back(a->active_self());
    return out;
  }

  test::ScienceWorld t;
  eng::SceneObject *page, *sun, *rays;
  eng::ParticleSystem *vapour, *rain, *clouds;
  std::vector<eng::SceneObject*> arrow;
  ciclo_fasi* cycle;
};

struct Step {
  double at;
  std::vector<bool> arrows;
  // The sun, the rays and rain_object are compared with active flags; vapour, clouds and rain with
  // whether the effect is emitting. Rain needs both, since at 48 s it stops emitting while its
  // object stays active.
  bool sun, rays, vapour, clouds, rain, rain_object;
  const char* log_line;  // written by this step, absent before it
};

// Times from start-up (the first frame, at 0 s).
const std::vector<Step> kSteps = {
    {0, {1, 1, 1, 1}, false, false, true, false, false, false, nullptr},
    {8, {1, 0, 0, 0}, true, true, true, false, false, false, "evaporazione"},
    {21, {0, 1, 0, 0}, false, false, false, true, false, false, "condensazione"},
    {31, {0, 0, 1, 0}, false, false, false, true, true, true, "pioggia"},
    {41, {0, 0, 0, 1}, false, false, false, true, true, true, nullptr},
    {48, {0, 0, 0, 0}, false, false, false, false, false, true, nullptr},
};

TEST(CicloFasi, TheSequencePlaysEachPhaseAtItsTimeWithItsLogLine) {
  Cycle c;
  for (const Step& s : kSteps) {
    SCOPED_TRACE("step at " + std::to_string(s.at) + " s");
    if (s.log_line) {
      // One frame before the step, for example 7.5 s for the step at 8 s, so a line logged early
      // is caught as well as one logged late.
      c.t.run_until(s.at - 0.5);
      EXPECT_FALSE(c.t.logged(s.log_line));
    }
    c.t.run_until(s.at);
    EXPECT_EQ(c.arrows_shown(), s.arrows);
    EXPECT_EQ(c.sun->active_self(), s.sun);
    EXPECT_EQ(c.rays->active_self(), s.rays);
    EXPECT_EQ(c.vapour->emitting(), s.vapour);
    EXPECT_EQ(c.clouds->emitting(), s.clouds);
    EXPECT_EQ(c.rain->emitting(), s.rain);
    EXPECT_EQ(c.rain->object().active_self(), s.rain_object);
    if (s.log_line) {
      EXPECT_TRUE(c.t.logged(s.log_line));
    }
  }
  // The step at 48 s is the last: the sequence has finished by then and does not loop.
  EXPECT_EQ(c.t.world.running_sequences(), 0u);
}

TEST(CicloFasi, TheFirstEightSecondsOnlyPlayTheVapour) {
  Cycle c;
  c.t.run_until(7.5);
  EXPECT_EQ(c.arrows_shown(), (std::vector<bool>{1, 1, 1, 1}));
  EXPECT_FALSE(c.sun->active_self());
  EXPECT_TRUE(c.vapour->emitting());
  EXPECT_GT(c.vapour->particle_count(), 0);
}

TEST(CicloFasi, HidingThePageEndsTheCycleForGood) {
  Cycle c;
  c.t.run_until(10);  // in evaporation
  // The lesson object is a child of the page, so hiding the page ends its sequence too. By 60 s
  // each step time has passed, yet the evaporation picture is unchanged.
  c.page->set_active(false);
  c.t.run_until(15);
  c.page->set_active(true);
  c.t.run_until(60);
  EXPECT_FALSE(c.t.logged("condensazione"));
  EXPECT_EQ(c.arrows_shown(), (std::vector<bool>{1, 0, 0, 0}));
  EXPECT_TRUE(c.sun->active_self());
  EXPECT_EQ(c.t.world.running_sequences(), 0u);
}

TEST(CicloFasi, AnArrowListOfThreeStopsAPhaseAtTheFourthArrow) {
  Cycle c(3);
  c.t.frames(1);
  // The scene hides the sun, so it is switched on here; otherwise a phase that stopped early would
  // look the same as one that hid it.
  c.sun->set_active(true);
  EXPECT_THROW(c.cycle->condensazione(), eng::MissingError);
  EXPECT_FALSE(c.vapour->emitting());                         // effects stopped first
  EXPECT_EQ(c.arrows_shown(), (std::vector<bool>{0, 0, 0}));  // three arrows hidden
  EXPECT_TRUE(c.sun->active_self());                          // the switching off never got there
  EXPECT_FALSE(c.clouds->emitting());
}

TEST(CicloFasi, AnArrowListOfThreeEndsTheSequenceAtEvaporation) {
  Cycle c(3);
  c.t.run_until(60);
  // The missing fourth arrow raises its error before the log line is written and before the sun is
  // shown.
  EXPECT_FALSE(c.t.logged("evaporazione"));
  EXPECT_FALSE(c.sun->active_self());
  EXPECT_EQ(c.t.world.running_sequences(), 0u);
}

TEST(CicloFasi, ArrowsBeyondTheFourthAreNeverTouched) {
  Cycle c(6);
  // Arrow 4 is left shown and arrow 5 hidden, so a stray write of either value would change one of
  // them.
  c.arrow[5]->set_active(false);
  c.t.run_until(50);
  for (void (ciclo_fasi::*phase)() :
       {&ciclo_fasi::evapo, &ciclo_fasi::condensazione, &ciclo_fasi::precipitazione, &ciclo_fasi::infiltrazione})
    (c.cycle->*phase)();
  EXPECT_TRUE(c.arrow[4]->active_self());
  EXPECT_FALSE(c.arrow[5]->active_self());
}

TEST(CicloFasi, EvaporationAfterTheCycleShowsItsPhaseAndKeepsIt) {
  Cycle c;
  // At 50 s the last step, at 48 s, is past, so nothing is left to replace the phase called by
  // hand.
  c.t.run_until(50);
  c.cycle->evapo();
  c.t.run_until(80);
  EXPECT_EQ(c.arrows_shown(), (std::vector<bool>{1, 0, 0, 0}));
  EXPECT_TRUE(c.sun->active_self());
  EXPECT_TRUE(c.rays->active_self());
  EXPECT_TRUE(c.vapour->emitting());
}

TEST(CicloFasi, APhaseButtonDuringTheCycleIsOverriddenByTheNextStep) {
  Cycle c;
  c.t.run_until(10);
  c.cycle->infiltrazione();
  EXPECT_EQ(c.arrows_shown(), (std::vector<bool>{0, 0, 0, 1}));
  c.t.run_until(21);
  EXPECT_EQ(c.arrows_shown(), (std::vector<bool>{0, 1, 0, 0}));
  EXPECT_TRUE(c.rain->object().active_self());  // once shown, the rain's object stays
  EXPECT_FALSE(c.rain->emitting());
}

}  // namespace
