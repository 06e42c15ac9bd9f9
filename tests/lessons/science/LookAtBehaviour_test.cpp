/*
 * Checks a behaviour that turns its object each frame so that its forward axis points at a target,
 * and that leaves the rotation alone when the target is unset or destroyed.
 */
#include "lessons/science/LookAtBehaviour.hpp"

#include <gtest/gtest.h>

#include "science_world.hpp"

namespace {

TEST(LookAtBehaviour, TheForwardAxisPointsAtTheTarget) {
  test::ScienceWorld t;
  eng::SceneObject& target = t.make("sole");
  target.transform().set_local_position({3, 4, 5});
  eng::SceneObject& o = t.make("girasole");
  o.transform().set_local_position({1, 0, 0});
  o.add<fa::LookAtBehaviour>().Target = &target.transform();
  t.frames(1);
  // From (1, 0, 0) to (3, 4, 5) the direction is (2, 4, 5); comparing angles makes its length
  // irrelevant.
  EXPECT_LT(eng::angle_between(o.transform().forward(), eng::Vec3{2, 4, 5}), 1e-3f);
  target.transform().set_local_position({1, 0, -7});
  t.frames(1);
  EXPECT_LT(eng::angle_between(o.transform().forward(), eng::Vec3{0, 0, -1}), 1e-3f);
}

TEST(LookAtBehaviour, WithoutATargetTheFrameIsSkipped) {
  test::ScienceWorld t;
  eng::SceneObject& target = t.make("sole");
  target.transform().set_local_position({0, 5, 0});
  eng::SceneObject& o = t.make("girasole");
  o.transform().set_local_euler({0, 30, 0});
  eng::Quat before = o.transform().local_rotation();
  auto& look = o.add<fa::LookAtBehaviour>();
  t.frames(2);  // unset
  look.Target = &target.transform();
  // Destroyed before any frame sees it, so the rotation must still be the original one.
  t.world.destroy(target);
  t.frames(2);  // destroyed
  EXPECT_LT(eng::angle_between(o.transform().local_rotation(), before), 1e-4f);
  EXPECT_FALSE(t.logged("reference"));
}

}  // namespace
