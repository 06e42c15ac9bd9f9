/*
 * Checks that one angle is held between limits measured from the rotation the object had at
 * start-up. Each test turns the object, runs a frame and reads the angle after the late pass has
 * clamped it.
 */
#include "display/RotationConstraint.hpp"

#include <gtest/gtest.h>

#include "display_world.hpp"

namespace {

// Turns its object past the limits in every per-frame pass.
struct Turner : eng::Behaviour {
  static constexpr const char* kind = "test_Turner";
  void per_frame() override { transform().set_local_euler({0, 80, 0}); }
};

struct Limited {
  Limited(fa::ConstraintAxis axis, float min, float max, eng::Vec3 start = {0, 0, 0}) {
    o = &t.make("limitato");
    o->transform().set_local_euler(start);
    c = &o->add<fa::RotationConstraint>();
    // Axis and limits must be set before the first frame, since start-up stores what it needs from
    // them.
    c->axis = axis;
    c->min = min;
    c->max = max;
    t.frames(1);
  }
  // Turns the object in a per-frame pass's place, then lets the late pass act.
  eng::Vec3 after_turning_to(eng::Vec3 euler) {
    o->transform().set_local_euler(euler);
    t.frames(1);
    return o->transform().local_euler();
  }

  test::DisplayWorld t;
  eng::SceneObject* o;
  fa::RotationConstraint* c;
};

TEST(RotationConstraint, KeepsTheAngleWithinTheLimits) {
  struct Case {
    const char* what;
    float to, expected;
  };
  const Case cases[] = {
      {"inside", 20, 20},
      {"on the upper limit", 30, 30},
      {"past the upper limit", 50, 30},
      {"past the lower limit (-60)", 300, 330},
      {"just past the lower limit", 320, 330},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Limited l(fa::ConstraintAxis::Y, -30, 30);
    EXPECT_NEAR(l.after_turning_to({0, c.to, 0}).y, c.expected, 1e-2);
  }
}

TEST(RotationConstraint, OnlyTheChosenAxisIsChanged) {
  Limited l(fa::ConstraintAxis::Z, -30, 30);
  eng::Vec3 e = l.after_turning_to({10, 20, 50});
  EXPECT_NEAR(e.x, 10, 1e-2);
  EXPECT_NEAR(e.y, 20, 1e-2);
  EXPECT_NEAR(e.z, 30, 1e-2);
}

TEST(RotationConstraint, LimitsAreRelativeToTheStartUpRotation) {
  // Starting at 90, limits of 0 and 20 allow 90 to 110, so 150 is cut to 110 and 60 is raised to
  // 90.
  Limited l(fa::ConstraintAxis::Y, 0, 20, {0, 90, 0});
  EXPECT_NEAR(l.after_turning_to({0, 100, 0}).y, 100, 1e-2);
  EXPECT_NEAR(l.after_turning_to({0, 150, 0}).y, 110, 1e-2);
  EXPECT_NEAR(l.after_turning_to({0, 60, 0}).y, 90, 1e-2);
  l.c->max = 90;  // later changes wait for the next start-up
  EXPECT_NEAR(l.after_turning_to({0, 150, 0}).y, 110, 1e-2);
  EXPECT_NEAR(test::DisplayWorld::state(*l.c, "range").get<float>(), 20, 1e-6);
}

TEST(RotationConstraint, EqualLimitsHoldTheAngle) {
  Limited l(fa::ConstraintAxis::X, 15, 15, {10, 0, 0});
  // The start of 10 plus the limit of 15 leaves 25 as the only allowed angle.
  EXPECT_NEAR(l.o->transform().local_euler().x, 25, 1e-2);  // set back in the first frame
  EXPECT_NEAR(l.after_turning_to({40, 0, 0}).x, 25, 1e-2);
  EXPECT_NEAR(l.after_turning_to({0, 0, 0}).x, 25, 1e-2);
}

TEST(RotationConstraint, ActsAfterEveryPerFrameHook) {
  Limited l(fa::ConstraintAxis::Y, -30, 30);
  // Turner is added after the constraint, so if both ran in the same pass, its 80 degrees would be
  // the last word.
  l.o->add<Turner>();
  l.t.frames(2);
  EXPECT_NEAR(l.o->transform().local_euler().y, 30, 1e-2);
}

}  // namespace
