/*
 * Checks the conventions that rotations, transforms and curves depend on: the order of Euler
 * angles, the left-handed axes, world values through parents, and Hermite interpolation. Expected
 * values are worked out by hand and compared within a tolerance where rotations bring in rounding.
 */
#include <gtest/gtest.h>

#include "engine/core/curve.hpp"
#include "engine/core/math.hpp"
#include "support/scene_builder.hpp"

namespace {

void expect_near(eng::Vec3 a, eng::Vec3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Euler, RoundTripsInTheZxyOrderWithAnglesFrom0To360) {
  // Each x stays within 90 degrees of level (300 is -60). Beyond that, another set of angles
  // describes the same rotation and the round trip would return that one.
  const eng::Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {80, 200, 350}, {300, 45, 0}, {0, 270, 90}, {359, 1, 2}};
  for (eng::Vec3 e : cases) expect_near(eng::to_euler(eng::from_euler(e)), e);
  expect_near(eng::to_euler(eng::from_euler({0, -60, 0})), {0, 300, 0});
}

TEST(Euler, AppliesZThenXThenY) {
  eng::Quat q = eng::from_euler({90, 90, 0});
  // x by 90 turns forward to down; y by 90 then leaves down alone.
  expect_near(q * eng::kForward, {0, -1, 0});
  // A positive turn about y turns forward towards the right (left-handed).
  expect_near(eng::from_euler({0, 90, 0}) * eng::kForward, {1, 0, 0});
  expect_near(eng::from_euler({0, 0, 90}) * eng::kRight, {0, 1, 0});
}

TEST(Rotations, LookAtAngleBetweenAndTurningAboutAPoint) {
  test::TestWorld t;
  auto& o = t.make("o");
  o.transform().look_at({5, 0, 0});
  expect_near(o.transform().forward(), {1, 0, 0});
  EXPECT_NEAR(eng::angle_between(eng::from_euler({0, 10, 0}), eng::from_euler({0, 70, 0})), 60, 1e-3);
  o.transform().set_world_position({1, 0, 0});
  o.transform().rotate_around({0, 0, 0}, eng::kUp, 90);
  // A quarter turn about up takes forward to right and so right to back: (1, 0, 0) becomes (0, 0,
  // -1).
  expect_near(o.transform().world_position(), {0, 0, -1});
  // A zero vector has no direction; the angle is defined as 0 instead of NaN.
  EXPECT_FLOAT_EQ(eng::angle_between(eng::Vec3(0), eng::Vec3(1, 0, 0)), 0);
}

TEST(Transforms, WorldValuesThroughParentsAndKeepingWorldOnReparent) {
  test::TestWorld t;
  auto& parent = t.make("p");
  parent.transform().set_local_position({10, 0, 0});
  parent.transform().set_local_euler({0, 90, 0});
  parent.transform().set_local_scale({2, 2, 2});
  auto& child = t.make("c", &parent);
  child.transform().set_local_position({0, 0, 1});
  // Scale, then rotate, then move: (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0), and adding
  // 10 gives 12.
  expect_near(child.transform().world_position(), {12, 0, 0});
  auto& other = t.make("o");
  child.set_parent(&other);
  expect_near(child.transform().world_position(), {12, 0, 0});
  // The new parent is unscaled, so the child's own scale has to take over the factor of 2.
  expect_near(child.transform().lossy_scale(), {2, 2, 2});
}

TEST(Curves, HermiteKeysAndHeldEnds) {
  eng::Curve linear = eng::Curve::linear();
  EXPECT_FLOAT_EQ(linear.evaluate(0.25f), 0.25f);
  EXPECT_FLOAT_EQ(linear.evaluate(2), 1);
  // Leaving the first key with slope 4 and arriving flat gives 2s³ - 5s² + 4s, which peaks near
  // 1.037 at s = 2/3. The value must not be clamped to the keys.
  eng::Curve overshoot({{0, 0, 0, 4}, {1, 1, 0, 0}});
  float peak = 0;
  for (float s = 0; s <= 1; s += 0.01f) peak = std::max(peak, overshoot.evaluate(s));
  EXPECT_GT(peak, 1.0f);
  EXPECT_EQ(eng::to_text(90.0f), "90");
  EXPECT_EQ(eng::to_text(1.0f / 3), "0.3333333");
}

}  // namespace
