/*
 * Checks a behaviour that turns its object about the object's own forward axis at a speed in
 * degrees per second, and only while its switch is on. Spinner fixes the frame time at 0.25 s, so
 * eight frames are two seconds.
 */
#include "lessons/science/JustRotate.hpp"

#include <gtest/gtest.h>

#include "science_world.hpp"

namespace {

struct Spinner {
  Spinner(bool can_rotate, float speed) : t(eng::WorldOptions{.frame_time = 0.25}) {
    object = &t.make("ruota");
    object->transform().set_local_rotation(start);
    auto& spin = object->add<fa::JustRotate>();
    spin.canRotate = can_rotate;
    spin.speed = speed;
  }
  test::ScienceWorld t;
  eng::Quat start = eng::from_euler({0, 40, 0});
  eng::SceneObject* object;
};

TEST(JustRotate, SwitchedOffItDoesNothingWhateverItsSpeed) {
  Spinner s(false, 500);
  s.t.frames(8);
  EXPECT_LT(eng::angle_between(s.object->transform().local_rotation(), s.start), 1e-4f);
}

TEST(JustRotate, SwitchedOnItTurnsAboutItsOwnForwardAxis) {
  Spinner s(true, 45);
  s.t.frames(8);  // two seconds
  // 45 degrees per second for 2 s is 90; multiplying on the right applies the turn in the object's
  // own, already yawed, axes.
  eng::Quat expected = s.start * eng::angle_axis(90, eng::kForward);
  EXPECT_LT(eng::angle_between(s.object->transform().local_rotation(), expected), 0.01f);
}

}  // namespace
