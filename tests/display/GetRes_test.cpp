/*
 * Checks that a rectangle under the main camera is sized once to fill its view and that its
 * material shows the scene buffer made by SetRes. The buffer passes through SetRes's shared state
 * for the world. Sizing needs a main camera and is tried each frame until resSet becomes true;
 * after that the size stays.
 */
#include "display/GetRes.hpp"

#include <gtest/gtest.h>

#include "display/SetRes.hpp"
#include "display_world.hpp"
#include "engine/components/renderer.hpp"

namespace {

// A main camera with SetRes and its UI camera, and the rectangle under the main camera.
struct View {
  explicit View(bool with_set_res = true) {
    t.screen(1920, 1080);
    main = &t.camera("ARCamera", "RenderCamera");
    main->main = true;
    if (with_set_res) {
      main->object().add<fa::SetRes>();
      t.camera("UI", "UICamera", &main->object());
    }
    rect = &t.make("SceneBufferView", &main->object());
    material = eng::Asset<eng::Material>::make("rig_vista_buffer");
    rect->add<eng::Renderer>().set_material(material);
    get = &rect->add<fa::GetRes>();
  }
  eng::Asset<eng::RenderTarget> buffer() { return fa::SetRes::shared(t.world).SceneBuffer; }

  test::DisplayWorld t;
  eng::Camera* main;
  eng::SceneObject* rect;
  eng::Asset<eng::Material> material;
  fa::GetRes* get;
};

TEST(GetRes, FillsTheMainCameraViewJustBeyondTheNearPlane) {
  View v;
  v.t.frames(1);
  eng::Vec3 p = v.rect->transform().local_position();
  EXPECT_NEAR(p.x, 0, 1e-6);
  EXPECT_NEAR(p.y, 0, 1e-6);
  // The numbers fit a 60 degree vertical view: at distance 0.31 its height is 2 * 0.31 * tan(30) =
  // 0.358, and 0.358 * 1920 / 1080 gives the width 0.6364.
  EXPECT_NEAR(p.z, 0.31f, 1e-6);
  eng::Vec3 s = v.rect->transform().local_scale();
  EXPECT_NEAR(s.x, 0.6364, 1e-3);
  EXPECT_NEAR(s.y, 0.3580, 1e-3);
  EXPECT_EQ(s.z, 0);
  EXPECT_TRUE(test::DisplayWorld::state(*v.get, "resSet").get<bool>());
}

TEST(GetRes, ShowsTheBufferOnTheSharedMaterial) {
  View v;
  v.t.frames(1);
  // Without a buffer both sides of the next comparison could be null and pass, so the test stops
  // here.
  ASSERT_TRUE(v.buffer());
  EXPECT_EQ(v.material->main_texture().get(), v.buffer().get());
  EXPECT_EQ(v.rect->get<eng::Renderer>().shared_material(), v.material);  // still shared
}

// The rectangle comes first in scene order, so its start-up finds no buffer yet.
TEST(GetRes, StartingBeforeSetResTakesTheBufferInItsFirstFrame) {
  test::DisplayWorld t;
  eng::SceneObject& rect = t.make("SceneBufferView");
  auto material = eng::Asset<eng::Material>::make("rig_vista_buffer");
  rect.add<eng::Renderer>().set_material(material);
  rect.add<fa::GetRes>();
  eng::Camera& main = t.camera("ARCamera", "RenderCamera");
  main.main = true;
  main.object().add<fa::SetRes>();
  t.camera("UI", "UICamera");
  t.frames(1);
  ASSERT_TRUE(fa::SetRes::shared(t.world).SceneBuffer);
  EXPECT_EQ(material->main_texture().get(), fa::SetRes::shared(t.world).SceneBuffer.get());
}

TEST(GetRes, WithoutAMainCameraItTriesAgainEveryFrame) {
  View v;
  // The flag is cleared before the first frame, so start-up already runs without a main camera.
  v.main->main = false;
  v.t.frames(2);
  EXPECT_TRUE(v.t.logged("no main camera"));
  EXPECT_FALSE(test::DisplayWorld::state(*v.get, "resSet").get<bool>());
  // A failed attempt must leave the scale untouched, not half set.
  EXPECT_EQ(v.rect->transform().local_scale(), eng::Vec3(1, 1, 1));
  v.main->main = true;
  v.t.frames(1);
  EXPECT_TRUE(test::DisplayWorld::state(*v.get, "resSet").get<bool>());
  EXPECT_NEAR(v.rect->transform().local_position().z, 0.31f, 1e-6);
}

TEST(GetRes, IsNotResizedWhenTheScreenTurns) {
  View v;
  v.t.frames(1);
  eng::Vec3 before = v.rect->transform().local_scale();
  v.t.screen(1080, 1920);
  v.main->set_output_target(nullptr);
  // Measured again at 90 degrees, the height would be 2 * 0.31 * tan(45) = 0.62, so a second
  // sizing would show.
  v.main->field_of_view = 90;
  v.t.frames(3);
  EXPECT_EQ(v.rect->transform().local_scale(), before);
}

}  // namespace
