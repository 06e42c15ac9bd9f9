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
    cam.add<eng::Camera>();
    level = &t.make("cartello_alto");
    level->transform().set_local_position({0, 2, 0});
    below = &t.make("cartello_basso");
    below->transform().set_local_position({0, -3, 0});
    for (eng::SceneObject* o : {level, below}) helpers.push_back(&o->add<LookAtCameraBehaviour>());
  }
  test::ScienceWorld t;
  eng::SceneObject *level, *below;
  std::vector<LookAtCameraBehaviour*> helpers;
};

TEST(LookAtCameraBehaviour, InThePerFramePassThereIsNoCameraAndNothingTurns) {
  View v;
  v.t.frames(3);
  EXPECT_EQ(v.level->transform().local_rotation(), eng::kIdentity);
  EXPECT_EQ(v.below->transform().local_rotation(), eng::kIdentity);
}

TEST(LookAtCameraBehaviour, WhileACameraDrawsObjectsTurnByTheSameYawAndStayLevel) {
  View v;
  v.t.make("driver").add<DuringDrawing>().helpers = v.helpers;
  v.t.frames(1);
  for (eng::SceneObject* o : {v.level, v.below}) {
    SCOPED_TRACE(o->name());
    eng::Vec3 f = o->transform().forward();
    EXPECT_NEAR(f.y, 0, 1e-5);                              // no tilt
    EXPECT_NEAR(o->transform().local_euler().y, 45, 1e-3);  // facing the camera at (4, 4)
    EXPECT_NEAR(o->transform().up().y, 1, 1e-5);
  }
}

}  // namespace
