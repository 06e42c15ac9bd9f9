/*
 * Checks that an object turns by Rate degrees per sixtieth of a second, whatever the frame time,
 * and about its own up or forward axis without moving. The first test varies the frame time and
 * rate, the second the axis.
 */
#include "display/Rotator.hpp"

#include <gtest/gtest.h>

#include "display_world.hpp"

namespace {

TEST(Rotator, TurnsRateDegreesPerSixtiethOfASecond) {
  struct Case {
    const char* what;
    double frame_time;
    float rate;
    int frames;
    float degrees;
  };
  const Case cases[] = {
      {"Rate 1 at 30 fps: 2 per frame", 1.0 / 30, 1, 1, 2},
      {"Rate 1 at 30 fps for a second", 1.0 / 30, 1, 30, 60},
      {"default at 60 fps for a second", 1.0 / 60, 0.25f, 60, 15},
      {"default at 30 fps for a second", 1.0 / 30, 0.25f, 30, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::DisplayWorld t(eng::WorldOptions{c.frame_time, 1});
    eng::SceneObject& o = t.make("ruota");
    auto& r = o.add<fa::Rotator>();
    r.Rate = c.rate;
    t.frames(c.frames);
    EXPECT_NEAR(o.transform().local_euler().y, c.degrees, 1e-2);
  }
}

TEST(Rotator, AboutItsOwnAxesAndInPlace) {
  for (bool vertically : {true, false}) {
    SCOPED_TRACE(vertically);
    test::DisplayWorld t;
    eng::SceneObject& o = t.make("ruota");
    o.transform().set_world_position({1, 2, 3});
    o.transform().set_local_euler({90, 0, 0});  // tilted, so its own axes are not the world's
    auto& r = o.add<fa::Rotator>();
    r.Rate = 1;
    r.rotateVertically = vertically;
    // Tilted by 90 degrees, the object's up points along the world's z, so a turn about the
    // world's vertical would fail.
    eng::Vec3 axis = vertically ? o.transform().up() : o.transform().forward();
    eng::Quat before = o.transform().world_rotation();
    t.frames(1);
    // The axis is in world space, so its turn goes on the left of the old rotation. One default
    // frame at Rate 1 turns 2 degrees.
    eng::Quat expected = eng::angle_axis(2, axis) * before;
    EXPECT_NEAR(eng::angle_between(o.transform().world_rotation(), expected), 0, 0.05);
    eng::Vec3 p = o.transform().world_position();
    EXPECT_NEAR(glm::length(p - eng::Vec3(1, 2, 3)), 0, 1e-5);
  }
}

}  // namespace
