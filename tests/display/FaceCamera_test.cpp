/*
 * Checks how a board with fa::FaceCamera is stretched and turned for a given camera direction.
 * Billboard builds a camera, a tracker and the board; a test sets the camera angle, runs a frame
 * and then reads the board's transform or the component's dumped state. The angle has to be set
 * before frames(), because the board is updated while a frame runs.
 */
#include "display/FaceCamera.hpp"

#include <gtest/gtest.h>

#include "display/CameraLocationTracker.hpp"
#include "display_world.hpp"

namespace {

struct Billboard {
  explicit Billboard(bool with_tracker = true) {
    cam = &t.camera("ARCamera", "RenderCamera");
    if (with_tracker) t.make("tracker").add<fa::CameraLocationTracker>();
    board = &t.make("cartello");
    // 0.3 is the height the board aims at, so under a level camera it gets no tilt. The scale of 4
    // must be overwritten: the tests expect 1 in x and z.
    board->transform().set_world_position({2, 0.3f, 5});
    board->transform().set_local_scale({4, 4, 4});
    face = &board->add<fa::FaceCamera>();
  }
  void look(eng::Vec3 euler) { cam->object().transform().set_local_euler(euler); }
  eng::Vec3 scale() const { return board->transform().local_scale(); }

  test::DisplayWorld t;
  eng::Camera* cam;
  eng::SceneObject* board;
  fa::FaceCamera* face;
};

void expect_vec(eng::Vec3 got, eng::Vec3 want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

TEST(FaceCamera, StretchForTheCameraDirection) {
  struct Case {
    const char* what;
    eng::Vec3 euler;
    float s;
    eng::Vec3 dir;
  };
  // The expected direction is the reversed camera forward lowered by 0.5: looking straight down,
  // (0, 1, 0) becomes (0, 0.5, 0), still straight up, hence the full 1.375.
  const Case cases[] = {
      {"looking straight down", {90, 0, 0}, 1.375f, {0, 0.5f, 0}},
      {"looking level", {0, 0, 0}, 1, {0, -0.5f, -1}},
      {"looking up", {-45, 0, 0}, 1, {0, -0.5f - 0.70710677f, -0.70710677f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Billboard b;
    b.look(c.euler);
    b.t.frames(1);
    expect_vec(b.scale(), {1, c.s, 1});
    expect_vec(test::DisplayWorld::vec(test::DisplayWorld::state(*b.face, "cameraDir")), c.dir);
  }
}

TEST(FaceCamera, StretchGrowsOnlyBelowSixtyDegreesFromStraightUp) {
  EXPECT_FLOAT_EQ(fa::FaceCamera::stretch_for({0, 1, 0}), 1.375f);
  // A zero vector has no angle and gets the full stretch, which is what a board shows before a
  // camera is known.
  EXPECT_FLOAT_EQ(fa::FaceCamera::stretch_for({0, 0, 0}), 1.375f);
  EXPECT_NEAR(fa::FaceCamera::stretch_for({0, 0.5f, 0.8660254f}), 1, 1e-4);       // 60 degrees
  // Halfway between 0 and 60 degrees gives half of the extra 0.375: 1 + 0.1875.
  EXPECT_NEAR(fa::FaceCamera::stretch_for({0, 0.8660254f, 0.5f}), 1.1875, 1e-4);  // 30: t = 2/3
  EXPECT_FLOAT_EQ(fa::FaceCamera::stretch_for({0, -1, 0}), 1);
}

TEST(FaceCamera, BeforeAnyCameraIsKnownItIsStretchedAndNotTurned) {
  Billboard b(false);
  b.board->transform().set_local_euler({0, 30, 0});
  b.t.frames(2);
  expect_vec(b.scale(), {1, 1.375f, 1});
  EXPECT_NEAR(b.board->transform().local_euler().y, 30, 1e-3);
}

TEST(FaceCamera, TurnsTowardsTheCameraSideAtAFixedHeight) {
  Billboard b;
  b.look({0, 0, 0});  // the camera looks along +z
  b.t.frames(1);
  // At height 0.3 the board turns about the vertical only and faces -z.
  expect_vec(b.board->transform().forward(), {0, 0, -1});

  b.board->transform().set_world_position({2, 1.3f, 5});  // one unit above the aim height
  b.t.frames(1);
  expect_vec(b.board->transform().forward(), glm::normalize(eng::Vec3(0, -1, -1)));
}

TEST(FaceCamera, DebugReportLogsTheDirectionAndValue) {
  Billboard b;
  b.face->DebugReport = true;
  b.look({90, 0, 0});
  b.t.frames(1);
  EXPECT_TRUE(b.t.logged("is the camera location, normalized Angle to camera is 1"));
}

}  // namespace
