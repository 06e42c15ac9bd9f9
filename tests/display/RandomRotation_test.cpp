/*
 * Checks an object that draws a random spin speed and drift direction at start-up, then turns
 * about its forward axis and moves a little each frame. The tests let start-up happen first, then
 * overwrite the drawn values and count the frames from a reset pose.
 */
#include "display/RandomRotation.hpp"

#include <gtest/gtest.h>

#include "display_world.hpp"

namespace {

struct Drifting {
  Drifting() {
    o = &t.make("deriva");
    spin = &o->add<fa::RandomRotation>();
    t.frames(1);  // start-up draws the speed and the direction
  }
  test::DisplayWorld t;
  eng::SceneObject* o;
  fa::RandomRotation* spin;
};

TEST(RandomRotation, DrawsASpeedAndADirectionAtStartUp) {
  Drifting d;
  EXPECT_GE(d.spin->randomSpinSpeed, -10);
  EXPECT_LE(d.spin->randomSpinSpeed, 10);
  EXPECT_NEAR(glm::length(d.spin->randomDir), 1, 1e-5);

  // A second world with the same options repeats the draw, so the result does not hang on state
  // left by the first.
  Drifting same;  // the same seed gives the same draw
  EXPECT_EQ(same.spin->randomSpinSpeed, d.spin->randomSpinSpeed);
  EXPECT_EQ(same.spin->randomDir, d.spin->randomDir);
}

TEST(RandomRotation, SpinsAboutItsForwardAxisAndDriftsEveryFrame) {
  struct Case {
    float spin_speed;
    float z_after;
  };
  for (Case c : {Case{-10, 359.5f}, Case{0, 0}, Case{10, 0.5f}}) {
    SCOPED_TRACE(c.spin_speed);
    Drifting d;
    // The start-up frame may already have moved the object, so the pose is reset before counting.
    d.o->transform().set_local_rotation(eng::kIdentity);
    d.o->transform().set_world_position({0, 0, 0});
    d.spin->randomSpinSpeed = c.spin_speed;
    d.spin->randomDir = {0, 1, 0};
    d.t.frames(3);
    eng::Vec3 e = d.o->transform().local_euler();
    EXPECT_NEAR(e.x, 0, 1e-3);
    EXPECT_NEAR(e.y, 0, 1e-3);
    // Each frame turns by speed / 20 degrees: -10 gives -1.5 after three frames, which reads as
    // 358.5.
    float expected_z = c.spin_speed == 0 ? 0 : eng::wrap_degrees(3 * c.spin_speed / 20);
    EXPECT_NEAR(e.z, expected_z, 1e-2);
    EXPECT_NEAR(d.o->transform().world_position().y, 3.0f / 150, 1e-6);  // drifts even without spin
  }
}

TEST(RandomRotation, SpeedFactorsScaleTheTurnAndTheDrift) {
  Drifting d;
  d.o->transform().set_local_rotation(eng::kIdentity);
  d.o->transform().set_world_position({0, 0, 0});
  d.spin->randomSpinSpeed = -10;
  d.spin->rotSpeed = 2;
  d.spin->driftSpeed = 3;
  d.spin->randomDir = {1, 0, 0};
  d.t.frames(1);
  // -10 * 2 / 20 is -1 degree, read as 359; the drift is 3 / 150 = 0.02.
  EXPECT_NEAR(d.o->transform().local_euler().z, 359, 1e-2);
  EXPECT_NEAR(d.o->transform().world_position().x, 3.0f / 150, 1e-6);
}

}  // namespace
