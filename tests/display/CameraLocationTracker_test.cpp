/*
 * Checks the camera data that a tracker publishes for a whole world, and two behaviours that
 * follow it. The tracker looks up the object tagged RenderCamera and writes its reference,
 * position, transform and aspect ratio into a Shared record belonging to the world.
 * MatchOrientation takes the position from there and MirrorMainCamera the rotation, so both depend
 * on a tracker being present. Scene order matters as well: a reader placed before the tracker may
 * see a new value one frame late.
 */
#include "display/CameraLocationTracker.hpp"

#include <gtest/gtest.h>

#include "display/MatchOrientation.hpp"
#include "display/MirrorMainCamera.hpp"
#include "display_world.hpp"

namespace {

using Shared = fa::CameraLocationTracker::Shared;

// A world with one tagged camera and a tracker, not yet run: nothing is published until the test
// advances a frame. The screen size is set first, so the first published aspect is 1600 / 900.
struct Rig {
  Rig() {
    screen_w_h(1600, 900);
    cam = &t.camera("ARCamera", "RenderCamera");
    cam->object().transform().set_world_position({1, 2, 3});
    cam->object().transform().set_local_euler({30, 45, 0});
    tracker = &t.make("tracker").add<fa::CameraLocationTracker>();
  }
  void screen_w_h(int w, int h) { t.screen(w, h); }
  // Returns the record itself and not a copy, so tests can also write to it, as one does to
  // redirect CameraToTrack.
  Shared& shared() { return fa::CameraLocationTracker::shared(t.world); }

  test::DisplayWorld t;
  eng::Camera* cam;
  fa::CameraLocationTracker* tracker;
};

TEST(CameraLocationTracker, PublishesTheTaggedCamera) {
  Rig r;
  r.t.frames(1);
  Shared& s = r.shared();
  EXPECT_EQ(s.CameraToTrack.get(), &r.cam->object());
  EXPECT_EQ(s.cameraLoc, eng::Vec3(1, 2, 3));
  EXPECT_EQ(s.cameraTransform.get(), &r.cam->object().transform());
  EXPECT_FLOAT_EQ(s.Aspect, 1600.0f / 900.0f);
  eng::Json dump = eng::Registry::global().dump(*r.tracker);
  EXPECT_EQ(dump.at("CameraToTrack"), "ARCamera");
  EXPECT_EQ(dump.at("cameraTransform"), "ARCamera");
}

// The fields are class-wide but kept per world, so nothing carries over from a world that an
// earlier test has used.
TEST(CameraLocationTracker, ClassWideFieldsStartEmptyInEveryWorld) {
  test::DisplayWorld t;
  Shared& s = fa::CameraLocationTracker::shared(t.world);
  EXPECT_FALSE(s.CameraToTrack);
  EXPECT_EQ(s.cameraLoc, eng::Vec3(0, 0, 0));
  EXPECT_FALSE(s.cameraTransform);
  EXPECT_EQ(s.Aspect, 0);
}

TEST(CameraLocationTracker, AspectFollowsTheCameraForTwoSecondsOnly) {
  Rig r;
  r.t.run_until(1);
  // Turned at 1 s, within the two seconds, so the aspect changes from 1.78 to 0.5625. The turn
  // back at 3 s comes too late, and 0.5625 has to remain.
  r.screen_w_h(900, 1600);
  r.t.frames(1);
  EXPECT_FLOAT_EQ(r.shared().Aspect, 900.0f / 1600.0f);
  r.t.run_until(3);
  r.screen_w_h(1600, 900);  // the device turns after 3 s
  r.t.frames(5);
  EXPECT_FLOAT_EQ(r.shared().Aspect, 900.0f / 1600.0f);
}

TEST(CameraLocationTracker, PositionIsRefreshedOnEveryRenderPass) {
  Rig r;
  r.t.frames(1);
  r.cam->object().transform().set_world_position({-4, 0, 8});
  r.t.frames(1);
  EXPECT_EQ(r.shared().cameraLoc, eng::Vec3(-4, 0, 8));
}

TEST(CameraLocationTracker, SearchesAgainUntilTheTagAppears) {
  test::DisplayWorld t;
  t.camera("untagged");  // a camera draws, but none bears the tag
  t.make("tracker").add<fa::CameraLocationTracker>();
  t.frames(2);
  EXPECT_TRUE(t.logged("no active object tagged 'RenderCamera'"));
  // The reference is taken once and read again after the late camera appears, so the tracker must
  // fill this same record in place.
  Shared& s = fa::CameraLocationTracker::shared(t.world);
  EXPECT_FALSE(s.CameraToTrack);
  EXPECT_EQ(s.cameraLoc, eng::Vec3(0, 0, 0));

  eng::Camera& late = t.camera("late", "RenderCamera");
  late.object().transform().set_world_position({0, 5, 0});
  t.frames(1);
  EXPECT_EQ(s.CameraToTrack.get(), &late.object());
  EXPECT_EQ(s.cameraLoc, eng::Vec3(0, 5, 0));
  EXPECT_EQ(s.cameraTransform.get(), &late.object().transform());
}

// Position and transform come from the tagged object itself. A missing Camera component is logged
// but must not stop them from being published.
TEST(CameraLocationTracker, ATaggedObjectWithoutCameraStillGivesItsPlace) {
  test::DisplayWorld t;
  t.camera("drawing");
  eng::SceneObject& no_camera = t.make("bare");
  no_camera.set_tag("RenderCamera");
  no_camera.transform().set_world_position({7, 0, 0});
  t.make("tracker").add<fa::CameraLocationTracker>();
  t.frames(2);
  EXPECT_TRUE(t.logged("no Camera on 'bare'"));
  Shared& s = fa::CameraLocationTracker::shared(t.world);
  EXPECT_EQ(s.cameraLoc, eng::Vec3(7, 0, 0));
  EXPECT_EQ(s.cameraTransform.get(), &no_camera.transform());
}

TEST(CameraLocationTracker, TheTransformIsKeptUntilItsObjectIsDestroyed) {
  Rig r;
  r.t.frames(1);
  // The tag is removed first, so that a new search can find only the other camera. With the old
  // object destroyed, both references count as empty and are filled again; r.cam must not be used
  // after the next frame.
  r.cam->object().set_tag("");
  eng::Camera& other = r.t.camera("other", "RenderCamera");
  r.t.world.destroy(r.cam->object());
  r.t.frames(1);  // the destroyed camera is gone from this frame on
  EXPECT_EQ(r.shared().cameraTransform.get(), &other.object().transform());
  EXPECT_EQ(r.shared().CameraToTrack.get(), &other.object());
}

TEST(CameraLocationTracker, AnExistingTransformIsNeverReplaced) {
  Rig r;
  r.t.frames(1);
  eng::Camera& other = r.t.camera("other", "RenderCamera");
  // Redirects the tracked object by hand while the first camera is still alive. The stored
  // transform stays with that first camera, so the two fields can then name different objects.
  r.shared().CameraToTrack = &other.object();
  r.t.frames(1);
  EXPECT_EQ(r.shared().cameraTransform.get(), &r.cam->object().transform());
}

TEST(CameraLocationTracker, DebugReportLogsThePosition) {
  Rig r;
  // Set before the frame runs, as the report is written while the tracker works. The expected text
  // uses eng::to_text, so the number format need not be repeated here.
  r.tracker->DebugReport = true;
  r.t.frames(1);
  EXPECT_TRUE(r.t.logged("The currently tracked Camera is located at: " + eng::to_text(eng::Vec3(1, 2, 3))));
}

TEST(MatchOrientation, FollowsThePositionOnlyAndGoesToTheOriginWithoutCamera) {
  test::DisplayWorld t;
  t.camera("drawing");
  eng::SceneObject& follower = t.make("segue");
  follower.add<fa::MatchOrientation>();
  follower.transform().set_world_position({3, 3, 3});
  follower.transform().set_local_euler({0, 90, 0});
  t.frames(1);
  // With no tracker the published position is still (0, 0, 0), and the follower is moved there
  // from (3, 3, 3) instead of being left alone.
  EXPECT_EQ(follower.transform().world_position(), eng::Vec3(0, 0, 0));

  eng::Camera& cam = t.camera("ARCamera", "RenderCamera");
  cam.object().transform().set_world_position({1, 2, 3});
  cam.object().transform().set_local_euler({10, 20, 30});
  t.make("tracker").add<fa::CameraLocationTracker>();
  // One frame is enough although the tracker was made after the follower, so the position is read
  // after it has been published in the same frame. The follower keeps its own 90 degrees about y,
  // not the camera's 20.
  t.frames(1);
  EXPECT_EQ(follower.transform().world_position(), eng::Vec3(1, 2, 3));
  EXPECT_NEAR(follower.transform().local_euler().y, 90, 1e-3);
}

TEST(MirrorMainCamera, TakesTheCameraRotationOnceKnown) {
  test::DisplayWorld t;
  eng::Camera& cam = t.camera("ARCamera", "RenderCamera");
  cam.object().transform().set_local_euler({10, 20, 30});
  eng::SceneObject& parent = t.make("genitore");
  // The parent is turned by 45 degrees, so copying the camera's rotation into the local one would
  // give a wrong result. That is why world rotations are compared below.
  parent.transform().set_local_euler({0, 45, 0});
  eng::SceneObject& mirror = t.make("specchio", &parent);
  mirror.add<fa::MirrorMainCamera>();
  t.frames(1);
  EXPECT_EQ(mirror.transform().local_rotation(), eng::kIdentity);  // no tracker yet

  t.make("tracker").add<fa::CameraLocationTracker>();
  t.frames(2);  // the tracker comes after the mirror in scene order: one frame later
  EXPECT_NEAR(eng::angle_between(mirror.transform().world_rotation(), cam.object().transform().world_rotation()), 0,
              0.05);
}

}  // namespace
