/*
 * Checks the low-resolution render target that fa::SetRes creates at start-up and shares through
 * the world, and how cameras come to draw into it. SetRes picks a pixel scale from the screen
 * height, divides the screen by it and hands the buffer to its own camera and the one tagged
 * UICamera. SetSceneBuffer and SetChild let further cameras join. The screen size must be set
 * before the frame in which SetRes starts.
 */
#include "display/SetRes.hpp"

#include <gtest/gtest.h>

#include "display/SetChild.hpp"
#include "display/SetSceneBuffer.hpp"
#include "display_world.hpp"

namespace {

using ResShared = fa::SetRes::Shared;

// The render camera with SetRes and the UI camera.
struct Buffered {
  explicit Buffered(int w = 1080, int h = 1920) {
    t.screen(w, h);
    own = &t.camera("ARCamera", "RenderCamera");
    res = &own->object().add<fa::SetRes>();
    // SetRes finds this camera by its tag; a missing one is logged as an error.
    ui = &t.camera("UI", "UICamera", &own->object());
  }
  ResShared& shared() { return fa::SetRes::shared(t.world); }

  test::DisplayWorld t;
  eng::Camera* own;
  eng::Camera* ui;
  fa::SetRes* res;
};

TEST(SetRes, PixelScaleFromTheScreenHeight) {
  struct Case {
    int height, scale;
  };
  // Both sides of each limit are tested: up to 1000 gives 2, 1001 to 1400 gives 3, and anything
  // from 1401 gives 4.
  for (Case c : {Case{480, 2}, Case{1000, 2}, Case{1001, 3}, Case{1400, 3}, Case{1401, 4}, Case{2560, 4}}) {
    SCOPED_TRACE(c.height);
    EXPECT_EQ(fa::SetRes::pixel_scale_for(c.height), c.scale);
  }
}

TEST(SetRes, BufferIsAFractionOfTheScreen) {
  struct Case {
    int w, h, scale, bw, bh;
  };
  // Only the height picks the scale, so turning the screen changes it: 1080 x 1920 is divided by
  // 4, 1920 x 1080 by 3.
  const Case cases[] = {
      {1080, 1920, 4, 270, 480}, {1920, 1080, 3, 640, 360}, {1280, 720, 2, 640, 360},
      {1366, 768, 2, 683, 384},  {1001, 1001, 3, 333, 333},  // rounds down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Buffered b(c.w, c.h);
    b.t.frames(1);
    ResShared& s = b.shared();
    EXPECT_EQ(s.pixelScale, c.scale);
    ASSERT_TRUE(s.SceneBuffer);
    EXPECT_EQ(s.SceneBuffer->width(), c.bw);
    EXPECT_EQ(s.SceneBuffer->height(), c.bh);
    // The scale is shared by the world but is also visible in the dumped state of the component.
    EXPECT_EQ(test::DisplayWorld::state(*b.res, "pixelScale"), c.scale);
  }
}

TEST(SetRes, BufferIsASharpNamedTargetForBothCameras) {
  Buffered b;
  b.t.frames(1);
  const eng::RenderTarget& buffer = *b.shared().SceneBuffer;
  EXPECT_EQ(buffer.name(), "SceneBuffer");
  EXPECT_EQ(buffer.filter(), eng::FilterMode::point);
  EXPECT_EQ(buffer.depth_bits(), 24);
  EXPECT_EQ(buffer.samples, 1);
  EXPECT_FALSE(buffer.mipmaps());
  EXPECT_FALSE(buffer.auto_mipmaps);
  EXPECT_EQ(b.own->output_target(), b.shared().SceneBuffer);
  EXPECT_EQ(b.ui->output_target(), b.shared().SceneBuffer);
  EXPECT_EQ(test::DisplayWorld::state(*b.res, "SceneBuffer"), "SceneBuffer");
}

TEST(SetRes, StartsFromOneInEveryWorld) {
  // No SetRes is added here, so these are the values that code reading the shared state too early
  // would meet: a scale of 1 and no buffer.
  test::DisplayWorld t;
  EXPECT_EQ(fa::SetRes::shared(t.world).pixelScale, 1);
  EXPECT_FALSE(fa::SetRes::shared(t.world).SceneBuffer);
}

TEST(SetRes, WithoutAUiCameraTheBufferStillExists) {
  test::DisplayWorld t;
  eng::Camera& own = t.camera("ARCamera");
  // The failed look-up of the UI camera is logged, but it costs neither the shared buffer nor the
  // target of the component's own camera.
  own.object().add<fa::SetRes>();
  t.frames(1);
  EXPECT_TRUE(t.logged("no active object tagged 'UICamera'"));
  EXPECT_TRUE(fa::SetRes::shared(t.world).SceneBuffer);
  EXPECT_EQ(own.output_target(), fa::SetRes::shared(t.world).SceneBuffer);
}

TEST(SetRes, ALaterStartUpReplacesTheBufferAndEarlierCamerasKeepTheirs) {
  Buffered b;
  b.t.frames(1);
  // Keeps a handle to the first buffer, to compare with after the shared one has been replaced.
  eng::Asset<eng::RenderTarget> first = b.shared().SceneBuffer;
  eng::Camera& follower = b.t.camera("segue");
  follower.object().add<fa::SetSceneBuffer>();
  b.t.frames(1);
  ASSERT_EQ(follower.output_target(), first);

  // The new size counts only for the next SetRes to start: height 1080 gives scale 3, and 1920 / 3
  // is 640.
  b.t.screen(1920, 1080);
  eng::Camera& second = b.t.camera("secondo");
  second.object().add<fa::SetRes>();
  b.t.frames(1);
  EXPECT_NE(b.shared().SceneBuffer, first);
  EXPECT_EQ(b.shared().SceneBuffer->width(), 640);
  // The per-frame pass fills in a missing target but does not swap an existing one, so these two
  // cameras go on drawing into the old buffer.
  EXPECT_EQ(follower.output_target(), first);
  EXPECT_EQ(b.own->output_target(), first);
}

// A capture borrows a camera and leaves it without target; the behaviours on the
// camera put the buffer back in the next frame's per-frame pass.
TEST(SceneBuffer, AClearedTargetIsRestoredNextFrame) {
  Buffered b;
  eng::Camera& plain = b.t.camera("plain");
  plain.object().add<fa::SetSceneBuffer>();
  eng::Camera& child = b.t.camera("child");
  child.object().add<fa::SetChild>();
  b.t.frames(1);
  b.own->set_output_target(nullptr);
  b.ui->set_output_target(nullptr);
  b.t.frames(1);
  EXPECT_EQ(b.own->output_target(), b.shared().SceneBuffer);
  EXPECT_EQ(b.ui->output_target(), b.shared().SceneBuffer);  // SetRes refills the UI camera too
  // One camera at a time is cleared here, after the buffer is known to be in place, so each
  // behaviour has to restore its own camera.
  for (eng::Camera* c : {&plain, &child}) {
    SCOPED_TRACE(c->object().name());
    EXPECT_EQ(c->output_target(), b.shared().SceneBuffer);
    c->set_output_target(nullptr);
    b.t.frames(1);
    EXPECT_EQ(c->output_target(), b.shared().SceneBuffer);
  }
}

TEST(SceneBuffer, CamerasWithATargetKeepIt) {
  Buffered b;
  eng::Camera& plain = b.t.camera("plain");
  plain.object().add<fa::SetSceneBuffer>();
  auto own_target = eng::Asset<eng::RenderTarget>::make(10, 10);
  // Set before the first frame, so neither start-up nor the later per-frame pass may replace it.
  plain.set_output_target(own_target);
  b.t.frames(2);
  EXPECT_EQ(plain.output_target(), own_target);
}

TEST(SetChild, SetsTheBufferEachTimeItsObjectBecomesActive) {
  Buffered b;
  eng::Camera& child = b.t.camera("child");
  child.object().add<fa::SetChild>();
  b.t.frames(1);
  auto other = eng::Asset<eng::RenderTarget>::make(10, 10);
  // A foreign target would survive the per-frame pass. Reactivation overwrites it at once: no
  // frame runs between set_active(true) and the check.
  child.set_output_target(other);
  child.object().set_active(false);
  child.object().set_active(true);  // without looking at the current target
  EXPECT_EQ(child.output_target(), b.shared().SceneBuffer);
}

}  // namespace
