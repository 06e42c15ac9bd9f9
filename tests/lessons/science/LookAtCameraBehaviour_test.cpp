#include "lessons/science/LookAtCameraBehaviour.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/components/camera.hpp"
#include "science_world.hpp"

namespace {

using fa::LookAtCameraBehaviour;

// Runs the helpers' step while a camera is drawing, where the engine reports the camera.
class DuringDrawing : public eng::Behaviour {
 public:
  static constexpr const char* kind = "DuringDrawing";
  std::vector<LookAtCameraBehaviour*> helpers;
  void after_camera_draw() override {
    for (LookAtCameraBehaviour* h : helpers) h->per_frame();
  }
};

struct View {
  View() {
    eng::SceneObject& cam = t.make("camera");
    cam.transform().set_local_position({4, 2, 4});
    camera = &cam.add<eng::Camera>();
    level = &t.make("cartello_alto");
    level->transform().set_local_position({0, 2, 0});
    below = &t.make("cartello_basso");
    below->transform().set_local_position({0, -3, 0});
    for (eng::SceneObject* o : {level, below}) helpers.push_back(&o->add<LookAtCameraBehaviour>());
  }
  // Both objects face the point (x, z) on the ground plane, level.
  void expect_facing(float yaw_degrees) const {
    for (eng::SceneObject* o : {level, below}) {
      SCOPED_TRACE(o->name());
      EXPECT_NEAR(o->transform().forward().y, 0, 1e-5);  // no tilt
      EXPECT_NEAR(o->transform().local_euler().y, yaw_degrees, 1e-3);
      EXPECT_NEAR(o->transform().up().y, 1, 1e-5);
    }
  }
  test::ScienceWorld t;
  eng::Camera* camera;
  eng::SceneObject *level, *below;
  std::vector<LookAtCameraBehaviour*> helpers;
};

TEST(LookAtCameraBehaviour, WithNoCameraDrawingAndNoMainCameraNothingTurns) {
  View v;
  v.t.frames(3);
  EXPECT_EQ(v.level->transform().local_rotation(), eng::kIdentity);
  EXPECT_EQ(v.below->transform().local_rotation(), eng::kIdentity);
}

// The per-frame pass runs while no camera draws: the objects face the main camera, the one
// the pupil looks through, and follow it as it moves.
TEST(LookAtCameraBehaviour, InThePerFramePassObjectsFaceTheMainCameraAndFollowIt) {
  View v;
  v.camera->main = true;
  v.t.frames(1);
  v.expect_facing(45);
  v.camera->object().transform().set_local_position({-4, 0, 0});
  v.t.frames(1);
  v.expect_facing(270);
}

TEST(LookAtCameraBehaviour, WhileACameraDrawsObjectsFaceThatCamera) {
  View v;
  eng::SceneObject& main = v.t.make("main camera");
  main.transform().set_local_position({0, 0, -5});
  main.add<eng::Camera>().main = true;
  v.camera->depth = 1;  // draws after the main camera, so the helpers' last turn is its
  v.t.make("driver").add<DuringDrawing>().helpers = v.helpers;
  v.t.frames(1);
  v.expect_facing(45);
}

}  // namespace
