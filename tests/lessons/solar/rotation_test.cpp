/*
 * Checks that the rotation component turns its object by speed times elapsed time, about the
 * object's own axes, and only while the object is active. Each test builds a world, sets speeds in
 * degrees per second, steps a number of frames and compares the resulting orientation.
 */
#include "lessons/solar/rotation.hpp"

#include <gtest/gtest.h>

#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"
#include "support/scene_builder.hpp"

namespace {

// The angle between two orientations, in degrees.
float angle_between(eng::Quat a, eng::Quat b) {
  // q and -q are the same orientation, hence the absolute value. Rounding can push the dot product
  // just above 1, where acos gives NaN, hence the limit on the next line.
  float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return glm::degrees(2.0f * std::acos(std::min(d, 1.0f)));
}

TEST(Rotation, DefaultsTurnFiveDegreesASecondAboutY) {
  test::TestWorld t;
  auto& spin = t.make("Terra").add<fa::rotation>();
  EXPECT_EQ(spin.RotationSpeedX, 0);
  EXPECT_EQ(spin.RotationSpeedY, 5);
  EXPECT_EQ(spin.RotationSpeedZ, 0);
  // 30 frames make one second at the default frame time, so 5 degrees a second gives 5 degrees.
  t.frames(30);
  EXPECT_NEAR(spin.object().transform().local_euler().y, 5.0f, 1e-3);
}

TEST(Rotation, SameTurnPerSecondAtAnyFrameRate) {
  for (double dt : {1.0 / 30, 1.0 / 60, 0.1}) {
    test::TestWorld t(eng::WorldOptions{.frame_time = dt});
    auto& spin = t.make("Giove").add<fa::rotation>();
    spin.RotationSpeedY = 30;
    // Two seconds take 60, 120 or 20 frames, and each must end at 60 degrees. Rounding matters
    // because a quotient just below a whole number would lose a frame in the cast.
    t.frames(static_cast<int>(std::lround(2.0 / dt)));
    EXPECT_NEAR(spin.object().transform().local_euler().y, 60.0f, 1e-2) << dt;
  }
}

TEST(Rotation, TurnsAboutItsOwnAxes) {
  test::TestWorld t(eng::WorldOptions{.frame_time = 0.1});
  auto& o = t.make("Urano");
  // The tilt makes the object's own X axis differ from its parent's; without it, both ways of
  // turning would give the same result.
  o.transform().set_local_euler({0, 0, 90});
  auto& spin = o.add<fa::rotation>();
  spin.RotationSpeedX = 20;
  spin.RotationSpeedY = 0;
  spin.RotationSpeedZ = 0;
  t.frames(10);
  // The new turn stands on the right, so it acts in the tilted object's frame. 10 frames of 0.1 s
  // at 20 degrees a second give the 20.
  eng::Quat expected = eng::from_euler({0, 0, 90}) * eng::from_euler({20, 0, 0});
  EXPECT_LT(angle_between(o.transform().local_rotation(), expected), 0.05f);
}

TEST(Rotation, ZeroSpeedsStayStillAndHiddenObjectsPause) {
  test::TestWorld t;
  auto& still = t.make("Sole").add<fa::rotation>();
  still.RotationSpeedY = 0;
  auto& paused = t.make("Marte").add<fa::rotation>();
  paused.object().set_active(false);
  t.frames(20);
  EXPECT_LT(angle_between(still.object().transform().local_rotation(), eng::Quat{1, 0, 0, 0}), 1e-3f);
  EXPECT_LT(angle_between(paused.object().transform().local_rotation(), eng::Quat{1, 0, 0, 0}), 1e-3f);
}

}  // namespace
