/*
 * Runs whole frames with a camera, a text and a follower on three separate objects, then compares
 * the text's world rotation with a look rotation built from the camera's forward and the world's
 * up. The follower reaches both through the pointers set in SetUp, so they must be in place before
 * the first frame.
 */
#include "capture/test_camera.hpp"

#include <gtest/gtest.h>

#include "capture_fixture.hpp"

namespace {

class TestCameraTest : public test::CaptureTest {
 protected:
  void SetUp() override {
    cam_object = &tw.make("ARCamera");
    cam = &cam_object->add<eng::Camera>();
    eng::SceneObject& holder = tw.make("Pagina");
    holder.transform().set_local_euler({0, 45, 0});  // the text sits on a turned parent
    text_object = &tw.make("Scritta", &holder);
    text = &text_object->add<eng::Text3D>();
    follower = &tw.make("Segui").add<fa::test_camera>();
    follower->text_pro = text;
    follower->cam = cam;
  }
  eng::SceneObject* cam_object = nullptr;
  eng::Camera* cam = nullptr;
  eng::SceneObject* text_object = nullptr;
  eng::Text3D* text = nullptr;
  fa::test_camera* follower = nullptr;
};

TEST_F(TestCameraTest, TurnsTheTextTheSameWayAsTheCameraEveryFrame) {
  text_object->transform().set_local_position({1, 2, 3});
  text_object->transform().set_local_scale({2, 2, 2});
  // The holder is turned by 45 degrees, so even for the zero angles the text needs a local turn of
  // -45 to match in world space.
  for (eng::Vec3 euler : {eng::Vec3{20, 30, 0}, eng::Vec3{-35, 170, 0}, eng::Vec3{0, 0, 0}}) {
    cam_object->transform().set_local_euler(euler);
    tw.frames(1);
    eng::Transform& t = text_object->transform();
    eng::Quat expected = eng::look_rotation(cam_object->transform().forward(), eng::kUp);
    EXPECT_LT(eng::angle_between(t.world_rotation(), expected), 1e-2f);
    EXPECT_LT(glm::length(t.forward() - cam_object->transform().forward()), 1e-4f);
    EXPECT_NEAR(t.right().y, 0.0f, 1e-4f) << "the world's up keeps the text level";
    EXPECT_EQ(t.local_position(), (eng::Vec3{1, 2, 3}));
    EXPECT_EQ(t.local_scale(), (eng::Vec3{2, 2, 2}));
  }
}

TEST_F(TestCameraTest, ACameraTiltedSidewaysStillGivesAnUprightText) {
  // A roll turns the camera about its own forward, which stays at +z, so the expected rotation is
  // the identity and the 30 degrees must not reach the text.
  cam_object->transform().set_local_euler({0, 0, 30});  // rolled, looking ahead
  tw.frames(1);
  eng::Transform& t = text_object->transform();
  EXPECT_LT(eng::angle_between(t.world_rotation(), eng::kIdentity), 1e-2f);
}

TEST_F(TestCameraTest, WithoutACameraTheErrorIsLogged) {
  follower->cam = nullptr;
  tw.frames(1);
  EXPECT_TRUE(tw.logged("test_camera on 'Segui', per-frame hook"));
}

}  // namespace
