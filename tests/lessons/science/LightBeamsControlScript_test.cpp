#include "lessons/science/LightBeamsControlScript.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "science_world.hpp"

namespace {

using fa::LightBeamsControlScript;
using fa::RayBehavior;

// A sun above a target, the holder "raggi_solari", and a ray template kept under an
// inactive root the way scene templates are.
struct Beams {
  explicit Beams(int rays, double frame_time = 1.0 / 32) : t(eng::WorldOptions{.frame_time = frame_time}) {
    sun = &t.make("sole");
    sun->transform().set_local_position({0, 10, 0});
    target = &t.make("terra");
    holder = &t.make("raggi_solari");
    eng::SceneObject& templates = t.make("__templates", nullptr, false);
    ray_template = &t.make("ray", &templates);
    ray_template->add<RayBehavior>();
    ray_template->add<eng::LineRenderer>();
    eng::AnimationClip clip{RayBehavior::kClip, eng::Curve::linear(0, 0, 1, 1), 1, true, "RayBehavior.AlphaCurve"};
    ray_template->add<eng::Animation>().add_clip(clip);
    controller = &t.make("fascio").add<LightBeamsControlScript>();
    controller->SourceObject = sun;
    controller->TargetObject = target;
    controller->RayPrefab = ray_template;
    controller->RayColor = {1, 0.9f, 0.5f, 1};
    controller->RadiusA = 1;
    controller->RadiusB = 4;
    controller->WidthA = 0.2f;
    controller->WidthB = 0.8f;
    controller->FadeSpeed = 2;
    controller->NumRays = rays;
  }
  long copies() const {
    long n = 0;
    for (eng::SceneObject* o : t.world.objects_named("ray"))
      if (o->alive() && o != ray_template) ++n;
    return n;
  }
  int spawned() const { return test::ScienceWorld::state(*controller, "Spawned"); }
  RayBehavior& ray(long i) const { return holder->child(i).get<RayBehavior>(); }
  eng::LineRenderer& line(long i) const { return holder->child(i).get<eng::LineRenderer>(); }

  test::ScienceWorld t;
  eng::SceneObject *sun, *target, *holder, *ray_template;
  LightBeamsControlScript* controller;
};

TEST(LightBeams, TenRaysAppearOverThreeSecondsAndNoMore) {
  Beams b(10);
  // An interval of 0.3 s is ten frames of 1/32 s: a ray at frames 0, 10, ..., 90.
  for (int frame = 0; frame < 160; ++frame) {
    b.t.world.step();
    long expected = std::min(10, 1 + frame / 10);
    ASSERT_EQ(b.holder->child_count(), expected) << "frame " << frame;
  }
  EXPECT_EQ(b.copies(), 10);
  EXPECT_EQ(b.spawned(), 10);
  EXPECT_NEAR(float(test::ScienceWorld::state(*b.controller, "spawnInterval")), 0.3f, 1e-6);
}

TEST(LightBeams, OneRayIsMadeAtStartUpAndTheControllerThenRests) {
  Beams b(1);
  b.t.frames(100);
  EXPECT_EQ(b.holder->child_count(), 1);
  EXPECT_EQ(b.spawned(), 1);
  EXPECT_FLOAT_EQ(float(test::ScienceWorld::state(*b.controller, "currentCountdown")), 3);
}

TEST(LightBeams, NoRaysStillCountsOneSpawn) {
  Beams b(0);
  b.t.frames(100);
  EXPECT_EQ(b.copies(), 0);
  EXPECT_EQ(b.spawned(), 1);
  EXPECT_TRUE(test::ScienceWorld::state(*b.controller, "rays").empty());
}

TEST(LightBeams, WithoutSpreadEveryRayRunsFromTheSourceToTheTarget) {
  Beams b(3, 0.25);
  b.t.frames(10);  // rays at frames 0, 4 and 8, each started the frame after
  ASSERT_EQ(b.holder->child_count(), 3);
  for (long i = 0; i < 3; ++i) {
    SCOPED_TRACE("ray " + std::to_string(i));
    EXPECT_EQ(b.line(i).position(0), (eng::Vec3{0, 10, 0}));
    EXPECT_EQ(b.line(i).position(1), (eng::Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(b.line(i).start_width, 0.2f);
    EXPECT_FLOAT_EQ(b.line(i).end_width, 0.8f);
    EXPECT_EQ(b.ray(i).BeginLocation.get(), b.sun);
    EXPECT_FLOAT_EQ(b.holder->child(i).get<eng::Animation>().state(RayBehavior::kClip).speed, 2);
  }
}

TEST(LightBeams, TheSpreadFansOutAndStaysWhereItWasMade) {
  Beams b(5, 0.25);
  b.controller->PositionRange = {1, 2, 3};
  b.t.frames(14);                                       // rays at frames 0, 3, 6, 9 and 12
  b.sun->transform().set_local_position({50, 50, 50});  // later moves are not followed
  b.t.frames(2);
  ASSERT_EQ(b.holder->child_count(), 5);
  for (long i = 0; i < 5; ++i) {
    eng::Vec3 at_source = b.line(i).position(0) - eng::Vec3{0, 10, 0};
    eng::Vec3 at_target = b.line(i).position(1);
    EXPECT_LE(std::abs(at_source.x), 1);
    EXPECT_LE(std::abs(at_source.y), 2);
    EXPECT_LE(std::abs(at_source.z), 3);
    EXPECT_NEAR(glm::length(at_target - at_source * 4.0f), 0, 1e-4);  // one offset, two radii
  }
  EXPECT_NE(b.line(0).position(0), b.line(1).position(0));
}

TEST(LightBeams, TheClipDrivesTheRaysTransparency) {
  Beams b(1, 0.25);
  b.t.frames(2);  // the ray started in frame 1
  float alpha = b.ray(0).AlphaCurve;
  EXPECT_GT(alpha, 0);
  b.t.frames(1);  // the line takes the value the clip gave in the frame before
  EXPECT_FLOAT_EQ(b.line(0).start_color().a, alpha);
  EXPECT_FLOAT_EQ(b.line(0).end_color().r, 1);
  EXPECT_FLOAT_EQ(b.line(0).end_color().g, 0.9f);
  b.ray(0).AlphaCurve = 0;  // a ray at alpha 0 exists but cannot be seen
  b.holder->child(0).get<eng::Animation>().stop();
  b.t.frames(1);
  EXPECT_FLOAT_EQ(b.line(0).start_color().a, 0);
  EXPECT_FLOAT_EQ(b.line(0).end_color().a, 0);
}

// No holder at a spawn: the copy is destroyed again, the error logged, and the spawn counts
// at the usual pace (an interval of 0.75 s is three frames here).
TEST(LightBeams, AMissingHolderDestroysTheCopyAndTheSpawnStillCounts) {
  Beams b(4, 0.25);
  b.holder->set_active(false);
  b.t.frames(1);
  EXPECT_EQ(b.spawned(), 1);
  EXPECT_EQ(b.copies(), 0);
  EXPECT_TRUE(b.t.logged("no active scene object 'raggi_solari'"));
  b.t.frames(6);  // frames 1 to 6: spawns at 3 and 6
  EXPECT_EQ(b.spawned(), 3);
  EXPECT_EQ(b.copies(), 0);
  b.holder->set_active(true);
  b.t.frames(40);
  EXPECT_EQ(b.spawned(), 4);
  EXPECT_EQ(b.copies(), 1);
  EXPECT_EQ(b.holder->child_count(), 1);
}

TEST(LightBeams, ATemplateWithoutARayMakesNoCopiesThatLinger) {
  Beams b(4, 0.25);
  eng::SceneObject& bare = b.t.make("raggio_vuoto", b.ray_template->parent());
  b.controller->RayPrefab = &bare;
  b.t.frames(40);
  EXPECT_EQ(b.spawned(), 4);
  long bare_objects = 0;
  for (eng::SceneObject* o : b.t.world.objects_named("raggio_vuoto")) bare_objects += o->alive();
  EXPECT_EQ(bare_objects, 1);  // the template alone; every copy was destroyed again
  EXPECT_EQ(b.holder->child_count(), 0);
}

}  // namespace
