/*
 * Checks that a rotation rate in degrees per second gives the same turn at several frame rates,
 * about the object's own axes.
 */
#include "lessons/science/RotateBehaviour.hpp"

#include <gtest/gtest.h>

#include <string>

#include "science_world.hpp"

namespace {

TEST(RotateBehaviour, AQuarterTurnAboutItsOwnYAxisPerSecondWhateverTheFrameRate) {
  for (double dt : {1.0 / 30, 1.0 / 10, 0.25, 0.5}) {
    SCOPED_TRACE("frame time " + std::to_string(dt));
    test::ScienceWorld t(eng::WorldOptions{.frame_time = dt});
    eng::SceneObject& o = t.make("girandola");
    eng::Quat tilted = eng::from_euler({30, 0, 10});
    o.transform().set_local_rotation(tilted);
    o.add<fa::RotateBehaviour>().RotationAmount = {0, 90, 0};
    // With dt = 0.25 the frames at 0, 0.25, 0.5 and 0.75 s turn 22.5 degrees each, 90 in total.
    t.run_until(1 - dt);  // frames 0 .. 1 s - dt: one second of turning
    eng::Quat expected = tilted * eng::angle_axis(90, eng::kUp);
    EXPECT_LT(eng::angle_between(o.transform().local_rotation(), expected), 0.01f);
  }
}

}  // namespace
