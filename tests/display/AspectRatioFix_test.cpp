/*
 * Checks that an object's local x becomes its start x times 0.7 times the shared Aspect, while y
 * and z stay. Most tests write Aspect straight into the world's shared tracker state, with no
 * tracker there to overwrite it; the last one lets a real tracker fill it from a camera.
 */
#include "display/AspectRatioFix.hpp"

#include <gtest/gtest.h>

#include "display/CameraLocationTracker.hpp"
#include "display_world.hpp"

namespace {

struct Offset {
  explicit Offset(float aspect) {
    fa::CameraLocationTracker::shared(t.world).Aspect = aspect;
    eng::SceneObject& o = t.make("spostato");
    o.transform().set_local_position({3, 1, 2});
    fix = &o.add<fa::AspectRatioFix>();
  }
  eng::Vec3 position() const { return fix->object().transform().local_position(); }

  test::DisplayWorld t;
  fa::AspectRatioFix* fix;
};

TEST(AspectRatioFix, ScalesTheStartXByTheRatio) {
  struct Case {
    float aspect, x;
  };
  // From a start x of 3, ratio 2 gives 3 * 0.7 * 2 = 4.2 and 1.5 gives 3.15; a ratio of 0 puts x
  // at 0.
  for (Case c : {Case{2, 4.2f}, Case{1.5f, 3.15f}, Case{0, 0}}) {
    SCOPED_TRACE(c.aspect);
    Offset o(c.aspect);
    o.t.frames(1);
    EXPECT_NEAR(o.position().x, c.x, 1e-5);
    EXPECT_EQ(o.position().y, 1);
    EXPECT_EQ(o.position().z, 2);
    EXPECT_NEAR(test::DisplayWorld::state(*o.fix, "XPos").get<float>(), c.x, 1e-5);
    EXPECT_EQ(test::DisplayWorld::vec(test::DisplayWorld::state(*o.fix, "StartLocation")), eng::Vec3(3, 1, 2));
  }
}

TEST(AspectRatioFix, LogsTheRatioAtStartUp) {
  Offset o(2);
  o.t.frames(1);
  EXPECT_TRUE(o.t.logged("2"));
}

TEST(AspectRatioFix, FollowsTheRatioForTwoSecondsThenStays) {
  Offset o(2);
  o.t.run_until(1);
  fa::CameraLocationTracker::shared(o.t.world).Aspect = 1.5f;
  // The new x comes from the stored start of 3; scaling the current 4.2 again would give 4.41.
  o.t.frames(1);
  EXPECT_NEAR(o.position().x, 3.15f, 1e-5);
  o.t.run_until(2.5);
  fa::CameraLocationTracker::shared(o.t.world).Aspect = 1;
  // If the ratio of 1 were still followed, x would drop to 2.1.
  o.t.frames(10);
  EXPECT_NEAR(o.position().x, 3.15f, 1e-5);
}

TEST(AspectRatioFix, FollowsATrackedCamera) {
  test::DisplayWorld t;
  t.screen(2000, 1000);
  t.camera("ARCamera", "RenderCamera");
  t.make("tracker").add<fa::CameraLocationTracker>();
  eng::SceneObject& o = t.make("spostato");
  o.transform().set_local_position({3, 0, 0});
  o.add<fa::AspectRatioFix>();
  t.frames(1);
  EXPECT_NEAR(o.transform().local_position().x, 4.2f, 1e-5);
}

}  // namespace
