// The GL renderer draws the scene for real: golden frames of small scenes built in code,
// and the contracts the app relies on (render targets read back, the screen image kept
// up to date, textures re-uploaded after changes).
#include "platform/render/gl_renderer.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/components/camera.hpp"
#include "engine/components/light.hpp"
#include "engine/components/line_renderer.hpp"
#include "engine/components/particle_system.hpp"
#include "engine/components/renderer.hpp"
#include "engine/components/text3d.hpp"
#include "engine/components/ui.hpp"
#include "platform/render/frame_png.hpp"
#include "render_test_support.hpp"

namespace {

using eng::Color;
using eng::Vec3;

// Clamps each channel to 0..1, scales it by 255 and rounds, which gives the byte a frame should
// hold: kSky becomes 26, 38, 77. Alpha comes out as 255 whatever the colour says.
std::array<uint8_t, 4> bytes(Color c) {
  auto b = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {b(c.r), b(c.g), b(c.b), 255};
}

// Near enough for colours that went through blending and rounding.
bool near(std::array<uint8_t, 4> a, std::array<uint8_t, 4> b, int tolerance = 6) {
  // Alpha is left out of the comparison. A channel that is off by exactly the tolerance still
  // passes.
  for (int k = 0; k < 3; ++k)
    if (std::abs(int(a[size_t(k)]) - int(b[size_t(k)])) > tolerance) return false;
  return true;
}

const Color kSky{0.1f, 0.15f, 0.3f, 1};

class GlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    gl = test::install_gl_renderer(w, why);
    // GTEST_SKIP returns from SetUp and gtest then leaves out the test body, so the tests use gl
    // without checking it for null.
    if (!gl) GTEST_SKIP() << "no OpenGL ES 3 through EGL here: " << why;
  }

  eng::Camera& camera(const std::string& name = "Camera", Vec3 at = {0, 0, -3}) {
    eng::SceneObject& o = w.make(name);
    o.transform().set_local_position(at);
    auto& c = o.add<eng::Camera>();
    c.main = true;
    c.clear_color = kSky;
    return c;
  }
  eng::Renderer& mesh(const std::string& name, const std::string& kind, Color color, Vec3 at = {0, 0, 0}) {
    eng::SceneObject& o = w.make(name);
    o.transform().set_local_position(at);
    auto& r = o.add<eng::Renderer>();
    r.mesh = kind;
    auto m = eng::Asset<eng::Material>::make(name + " material");
    m->color = color;
    r.set_material(m);
    return r;
  }
  // A second camera, on layer 8 only, that sees nothing but a quad showing `buffer` and
  // filling exactly its view: a buffer pixel is four screen pixels across.
  eng::Camera& screen_showing(const eng::Asset<eng::RenderTarget>& buffer) {
    eng::Camera& screen = camera("Screen", {0, 0, 97});
    screen.depth = 1;
    screen.culling_mask = 1u << 8;
    eng::Renderer& show = mesh("Show", "quad", Color::white(), {0, 0, 100});
    show.object().set_layer(8);
    float high = 6 * std::tan(glm::radians(screen.field_of_view / 2));
    show.object().transform().set_local_scale({high * test::kScreenWidth / test::kScreenHeight, high, 1});
    show.shared_material()->shader = "Unlit/Texture";
    show.shared_material()->set_main_texture(buffer);
    return screen;
  }
  // The app's rig: the camera "Low", without the view's layer, draws the scene into a buffer
  // of width × height; the screen camera shows that buffer.
  eng::Asset<eng::RenderTarget> scene_buffer_rig(eng::FilterMode filter = eng::FilterMode::bilinear,
                                                 int width = test::kScreenWidth / 4,
                                                 int height = test::kScreenHeight / 4) {
    eng::Camera& low = camera("Low");
    low.culling_mask = ~(1u << 8);
    auto buffer = eng::Asset<eng::RenderTarget>::make(width, height);
    buffer->set_name("SceneBuffer");
    buffer->set_filter(filter);
    low.set_output_target(buffer);
    screen_showing(buffer);
    return buffer;
  }
  // A turned cube with the label "Roma" below it, at height `label_y`.
  void cube_and_label(float label_y) {
    mesh("Cube", "cube", {0.2f, 0.8f, 0.9f, 1}).object().transform().set_local_euler({20, 30, 0});
    auto& label = w.make("Label").add<eng::Text3D>();
    label.text = "Roma";
    label.font_size = 900;
    label.object().transform().set_local_position({0, label_y, -1});
  }
  eng::SceneObject& canvas() {
    eng::SceneObject& o = w.make("Canvas");
    o.add<eng::RectTransform>().size = {float(test::kScreenWidth), float(test::kScreenHeight)};
    o.add<eng::Canvas>();
    return o;
  }
  eng::SceneObject& widget(eng::SceneObject& parent, const std::string& name, eng::Vec2 size, Vec3 at) {
    eng::SceneObject& o = w.make(name, &parent);
    o.add<eng::RectTransform>().size = size;
    o.transform().set_local_position(at);
    return o;
  }
  void expect_golden(const std::string& name) {
    auto result = test::compare_golden(gl->screen_image(), name);
    EXPECT_TRUE(result.ok) << result.message;
  }
  std::array<uint8_t, 4> screen_at(int x, int y) { return gl->screen_image().pixel(x, y); }
  // The frame drawn from nothing: the screen turned and turned back, so that nothing drawn
  // before is kept.
  const eng::Texture& screen_drawn_afresh() {
    eng::Screen& screen = w.world.platform().screen();
    screen.set_size(test::kScreenHeight, test::kScreenWidth);
    w.frames(1);
    screen.set_size(test::kScreenWidth, test::kScreenHeight);
    w.frames(1);
    return gl->screen_image();
  }

  test::TestWorld w;
  // Borrowed: the platform inside w owns the renderer. The pointer must be dropped when another
  // renderer is installed.
  fa::GlRenderer* gl = nullptr;
};

TEST_F(GlRendererTest, DrawsALitCubeOverTheClearColour) {
  camera();
  eng::Renderer& cube = mesh("Cube", "cube", {0.9f, 0.2f, 0.2f, 1});
  // Turned about two axes so that more than one face is in view and the golden image also covers
  // how the faces are shaded.
  cube.object().transform().set_local_euler({30, 45, 0});
  w.frames(1);
  EXPECT_TRUE(near(screen_at(2, 2), bytes(kSky))) << "the corner shows the clear colour";
  auto centre = screen_at(test::kScreenWidth / 2, test::kScreenHeight / 2);
  // The exact shade depends on the lighting, so only loose bounds are set here: clearly lit, and
  // green less than half of red.
  EXPECT_GT(centre[0], 80);
  EXPECT_LT(centre[1], centre[0] / 2) << "the cube is red where it faces the camera";
  expect_golden("cube");
}

TEST_F(GlRendererTest, MeshKindsStandWhereTheEngineAxesPutThem) {
  camera();
  // x right, y up: a sphere to the right and up shows in the top-right quarter.
  mesh("Sphere", "sphere", {0.2f, 0.9f, 0.2f, 1}, {0.8f, 1.0f, 0});
  mesh("Cylinder", "cylinder", {0.2f, 0.3f, 0.9f, 1}, {-0.7f, -1.0f, 0.5f})
      .object()
      .transform()
      .set_local_scale({0.5f, 0.5f, 0.5f});
  mesh("Arrow", "arrow", {0.9f, 0.8f, 0.1f, 1}, {0.6f, -1.2f, 0}).object().transform().set_local_euler({0, 90, 0});
  mesh("Plane", "plane", {0.6f, 0.6f, 0.6f, 1}, {0, -1.6f, 1}).object().transform().set_local_scale({4, 1, 4});
  mesh("Quad", "quad", {0.9f, 0.5f, 0.1f, 1}, {-0.8f, 1.0f, 0}).object().transform().set_local_scale({0.6f, 0.6f, 1});
  w.frames(1);
  auto sphere = screen_at(test::kScreenWidth * 3 / 4, test::kScreenHeight * 3 / 4 - 8);
  EXPECT_GT(sphere[1], sphere[0] + 40) << "green in the top-right quarter";
  expect_golden("meshes");
}

TEST_F(GlRendererTest, DrawsTheCanvasWithAFilledImageAndText) {
  camera();
  eng::SceneObject& c = canvas();
  auto& bar = widget(c, "Bar", {100, 20}, {0, 40, 0}).add<eng::Image>();
  bar.color = {0.1f, 0.7f, 0.3f, 1};
  // Filling has to be switched on besides setting the amount. Half of the bar's 100 pixels is 50,
  // so the fill runs from x 10 to x 60.
  bar.filled = true;
  bar.set_fill_amount(0.5f);
  auto& label = widget(c, "Label", {110, 60}, {0, -20, 0}).add<eng::Text>();
  // The accented letters and the bullet take more than one UTF-8 byte each, so the text also
  // exercises decoding and glyphs outside ASCII.
  label.set_text("Città • più");
  label.font_size = 20;
  label.color = Color::white();
  w.frames(1);
  // The bar spans x 10..110 and fills its left half.
  int bar_y = test::kScreenHeight / 2 + 40;
  // x 20 lies within the filled 10..60 and x 100 in the empty rest of the bar, both on the bar's
  // middle row, y 120.
  EXPECT_TRUE(near(screen_at(20, bar_y), bytes(bar.color)));
  EXPECT_TRUE(near(screen_at(100, bar_y), bytes(kSky))) << "the unfilled half shows what is behind";
  expect_golden("canvas");
}

TEST_F(GlRendererTest, ADisabledCanvasDrawsNothing) {
  camera();
  eng::SceneObject& c = canvas();
  // At 200 x 200 the image is larger than the screen, so if the canvas were drawn the sampled
  // centre pixel would be red.
  widget(c, "Cover", {200, 200}, {0, 0, 0}).add<eng::Image>().color = {1, 0, 0, 1};
  c.get<eng::Canvas>().enabled = false;
  w.frames(1);
  EXPECT_TRUE(near(screen_at(60, 80), bytes(kSky)));
}

TEST_F(GlRendererTest, DrawsALineStripWithWidthsAndAGradient) {
  camera();
  eng::SceneObject& o = w.make("Line");
  auto& line = o.add<eng::LineRenderer>();
  // The strip bends at its middle point, so the golden image covers the join as well as the
  // changing width, the rounded end and the colour running from yellow to cyan.
  line.set_positions({{-1, -1, 0}, {0, 0.5f, 0}, {1, -0.5f, 0}});
  line.start_width = 0.3f, line.end_width = 0.1f;
  line.width_multiplier = 1;
  line.corner_vertices = 4, line.end_cap_vertices = 4;
  line.set_start_color({1, 1, 0, 1});
  line.set_end_color({0, 1, 1, 1});
  w.frames(1);
  expect_golden("line");
}

TEST_F(GlRendererTest, ParticlesAndA3DLabelShow) {
  camera();
  eng::SceneObject& smoke = w.make("Smoke");
  smoke.transform().set_local_position({0, -1, 0});
  smoke.transform().set_local_euler({-90, 0, 0});  // pointing up: the smoke rises
  smoke.transform().set_local_scale({8, 8, 8});
  auto& p = smoke.add<eng::ParticleSystem>();
  p.rate = 20, p.lifetime = 2;
  p.color = {1, 0.6f, 0.2f, 1};
  p.play();
  eng::SceneObject& label = w.make("Label");
  label.transform().set_local_position({0, 1, 0});
  auto& t = label.add<eng::Text3D>();
  t.text = "<b>Ciao</b> mondo";
  t.font_size = 400;
  w.frames(20);
  ASSERT_GT(p.particle_count(), 0);
  expect_golden("effects");
}

// Where the particles of an emitter turned one way or the other are drawn, against the
// emitter's own place.
TEST_F(GlRendererTest, ParticlesGoTheWayTheirEmitterPoints) {
  struct Case {
    Vec3 euler;
    bool goes_up;
  };
  for (Case c : {Case{{90, 0, 0}, false}, Case{{-90, 0, 0}, true}}) {
    test::TestWorld world;
    std::string why;
    fa::GlRenderer* renderer = test::install_gl_renderer(world, why);
    ASSERT_TRUE(renderer);
    eng::SceneObject& eye = world.make("Camera");
    eye.transform().set_local_position({0, 0, -3});
    auto& cam = eye.add<eng::Camera>();
    cam.main = true;
    cam.clear_color = kSky;
    eng::SceneObject& rain = world.make("Rain");
    rain.transform().set_local_euler(c.euler);
    auto& p = rain.add<eng::ParticleSystem>();
    p.rate = 40, p.lifetime = 3, p.speed = 0.6f, p.size = 0.03f, p.radius = 0.2f;
    p.play();
    world.frames(60);
    const eng::Texture& frame = renderer->screen_image();
    double rows = 0, count = 0;
    for (int y = 0; y < test::kScreenHeight; ++y)
      for (int x = 0; x < test::kScreenWidth; ++x)
        if (!near(frame.pixel(x, y), bytes(kSky), 20)) rows += y, count += 1;
    ASSERT_GT(count, 50) << "the particles show";
    // Rows count from the bottom of the picture; the emitter is at the middle.
    double lift = rows / count - test::kScreenHeight / 2.0;
    if (c.goes_up)
      EXPECT_GT(lift, 12);
    else
      EXPECT_LT(lift, -12);
  }
}

// The rig's arrangement: a camera draws into a scene buffer a quarter of the screen's size,
// shown on the screen by a second camera. A label in the scene is drawn on the screen at
// its resolution: its strokes are thinner than one pixel of the buffer.
TEST_F(GlRendererTest, ALabelSeenThroughTheSceneBufferIsDrawnAtTheScreensResolution) {
  auto buffer = scene_buffer_rig(eng::FilterMode::point);
  auto& t = w.make("Label").add<eng::Text3D>();
  t.text = "Africa";
  t.font_size = 1400;
  w.frames(1);
  int ink = 0, thin_runs = 0;
  for (int y = 0; y < test::kScreenHeight; ++y) {
    int run = 0;
    for (int x = 0; x <= test::kScreenWidth; ++x) {
      bool lit = x < test::kScreenWidth && screen_at(x, y)[0] > 200;
      ink += lit;
      if (lit) {
        ++run;
      } else {
        thin_runs += run > 0 && run < 3;
        run = 0;
      }
    }
  }
  ASSERT_GT(ink, 50) << "the label shows";
  EXPECT_GT(thin_runs, 10) << "edges finer than a buffer pixel";
  bool any_in_buffer = false;
  for (int y = 0; y < buffer->height(); ++y)
    for (int x = 0; x < buffer->width(); ++x) any_in_buffer |= buffer->pixel(x, y)[0] > 200;
  EXPECT_FALSE(any_in_buffer) << "the label is not drawn into the buffer as well";
}

TEST_F(GlRendererTest, AMeshFileInTheAssetsFolderIsDrawnAndAMissingOneIsLeftOut) {
  std::string folder = ::testing::TempDir() + "fa_mesh_assets";
  std::filesystem::create_directories(folder + "/meshes");
  std::ofstream(folder + "/meshes/tile.obj") << "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\nf 1 2 3 4\n";
  gl->set_asset_folder(folder);
  camera();
  mesh("Tile", "meshes/tile.obj", {0.1f, 0.9f, 0.2f, 1});
  mesh("Lost", "meshes/lost.obj", {0.9f, 0.1f, 0.1f, 1}, {0, 0, -1});
  mesh("Outside", "../tile.obj", {0.9f, 0.1f, 0.1f, 1}, {0, 0, -1});
  w.frames(1);
  auto centre = screen_at(test::kScreenWidth / 2, test::kScreenHeight / 2);
  EXPECT_GT(centre[1], 100) << "the green tile shows, and nothing stands in front of it";
  EXPECT_LT(centre[0], 80);
}

TEST_F(GlRendererTest, A3DLabelIsCentredOnItsObject) {
  camera();
  eng::SceneObject& label = w.make("Label");
  auto& t = label.add<eng::Text3D>();
  t.text = "MMMM";
  t.font_size = 300;
  w.frames(1);
  // The box of label pixels starts inside out, so the first pixel found sets all four sides. If
  // none is found, right stays -1 and the assertion below stops the test.
  int left = test::kScreenWidth, right = -1, bottom = test::kScreenHeight, top = -1;
  for (int y = 0; y < test::kScreenHeight; ++y)
    for (int x = 0; x < test::kScreenWidth; ++x)
      if (!near(screen_at(x, y), bytes(kSky), 40))
        left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y), top = std::max(top, y);
  ASSERT_GE(right, 0) << "the label shows";
  // The middle of the box is compared, not its edges, so the check does not depend on the glyphs'
  // exact size. A few pixels are allowed for their uneven outlines.
  EXPECT_NEAR((left + right) / 2.0, test::kScreenWidth / 2.0, 3);
  EXPECT_NEAR((bottom + top) / 2.0, test::kScreenHeight / 2.0, 4);
}

TEST_F(GlRendererTest, ACameraWithATargetDrawsIntoItsPixels) {
  eng::Camera& off = camera("Offscreen");
  auto target = eng::Asset<eng::RenderTarget>::make(40, 30);
  target->set_name("capture");
  // From here on the camera draws into the 40 x 30 target instead of the screen, so the cube is
  // looked for at the target's centre, (20, 15), and the screen stays black.
  off.set_output_target(target);
  mesh("Cube", "cube", {0.9f, 0.9f, 0.2f, 1});
  w.frames(1);
  EXPECT_TRUE(near(target->pixel(1, 1), bytes(kSky)));
  auto centre = target->pixel(20, 15);
  EXPECT_GT(centre[0], 100);
  EXPECT_LT(centre[2], 80) << "the yellow cube lands in the target's pixels";
  EXPECT_TRUE(near(screen_at(60, 80), {0, 0, 0, 255})) << "no camera drew on the screen";
}

// A camera drawn after another into a corner of the same target: the first picture stays
// outside the corner, the corner shows the second view, centred in it and not squashed.
TEST_F(GlRendererTest, ACameraWithAViewportDrawsOnlyItsCornerOverTheFirstPicture) {
  auto target = eng::Asset<eng::RenderTarget>::make(80, 60);
  target->set_name("SceneBuffer");
  eng::Camera& main = camera("Main");
  main.set_output_target(target);
  main.culling_mask = ~(1u << 3);
  eng::Camera& corner = camera("Corner", {0, 0, -6});
  corner.main = false;
  corner.depth = 1;
  corner.set_output_target(target);
  corner.clear_color = {0.9f, 0.9f, 0.9f, 1};
  corner.culling_mask = 1u << 3;
  corner.viewport_min = {0.5f, 0.5f};
  mesh("Seen by the main camera", "cube", {0.9f, 0.9f, 0.2f, 1});
  mesh("Seen in the corner", "sphere", {0.9f, 0.1f, 0.1f, 1}).object().set_layer(3);
  w.frames(1);
  EXPECT_TRUE(near(target->pixel(2, 2), bytes(kSky))) << "the first camera's clear colour stays";
  auto cube = target->pixel(36, 27);
  EXPECT_GT(cube[1], 100) << "the first camera's cube stays beside the corner";
  EXPECT_TRUE(near(target->pixel(78, 58), {230, 230, 230, 255})) << "the corner has the second camera's colour";
  auto ball = target->pixel(60, 45);
  EXPECT_GT(ball[0], 100);
  EXPECT_LT(ball[1], 60) << "the red ball is in the corner's centre";
  // Round, not stretched: as far across as it is high.
  int across = 0, high = 0;
  for (int x = 40; x < 80; ++x) across += target->pixel(x, 45)[1] < 60;
  for (int y = 30; y < 60; ++y) high += target->pixel(60, y)[1] < 60;
  EXPECT_NEAR(across, high, 2);
}

TEST_F(GlRendererTest, AMeshModelledAwayFromItsOriginMovesWithItsObject) {
  camera();
  eng::Renderer& piece = mesh("Piece", "cube", {0.2f, 0.9f, 0.2f, 1});
  // The placement belongs to the mesh within its object; the object itself stays at the origin
  // until later in the test.
  piece.mesh_position = {0.8f, 1.0f, 0};
  piece.mesh_scale = {0.5f, 0.5f, 0.5f};
  // The middle of the green pixels on the screen.
  auto green_centre = [&] {
    // Averages the positions of the green pixels. The sky's green is only 12 above its red (38
    // against 26), well under the 40 asked for, so the background is not counted. With no green
    // pixel the result is (-1, -1).
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < test::kScreenHeight; ++y)
      for (int x = 0; x < test::kScreenWidth; ++x)
        if (auto p = screen_at(x, y); p[1] > p[0] + 40) sx += x, sy += y, ++n;
    return n ? eng::Vec2(float(sx / n), float(sy / n)) : eng::Vec2(-1, -1);
  };
  w.frames(1);
  eng::Vec2 c = green_centre();
  EXPECT_GT(c.x, test::kScreenWidth * 0.6f);
  EXPECT_GT(c.y, test::kScreenHeight * 0.6f) << "the shape stands where the mesh placement puts it";
  // Twice the mesh offset the other way: 0.8 - 1.6 = -0.8 and 1.0 - 2.0 = -1.0. The shape should
  // land mirrored through the screen's centre, which happens only if both placements are added up.
  piece.object().transform().set_local_position({-1.6f, -2.0f, 0});
  w.frames(1);
  c = green_centre();
  EXPECT_LT(c.x, test::kScreenWidth * 0.4f);
  EXPECT_LT(c.y, test::kScreenHeight * 0.4f) << "moving the object moves the shape";
}

TEST_F(GlRendererTest, EveryMaterialSlotDrawsTheMeshInOrder) {
  camera();
  eng::Renderer& cube = mesh("Cube", "cube", {0.1f, 0.1f, 0.1f, 1});
  auto fill = eng::Asset<eng::Material>::make("fill");
  // The unlit shader keeps lighting out of the result, so the blended colour can be worked out by
  // hand.
  fill->shader = "Unlit/Color";
  fill->color = {0.1f, 0.8f, 0.2f, 1};
  auto tint = eng::Asset<eng::Material>::make("tint");
  tint->shader = "Unlit/Color";
  tint->color = {0.9f, 0.1f, 0.1f, 0.5f};
  cube.set_materials({cube.shared_material(), fill, tint});
  w.frames(1);
  auto centre = screen_at(test::kScreenWidth / 2, test::kScreenHeight / 2);
  // The dark first slot is covered by the green one, and the half-transparent red one
  // is blended over it last.
  EXPECT_TRUE(near(centre, bytes({0.5f, 0.45f, 0.15f, 1}), 8)) << int(centre[0]) << " " << int(centre[1]);
}

TEST_F(GlRendererTest, ATargetDrawnButNotYetReadKeepsItsPixelsWhenTheRendererGoes) {
  eng::Camera& off = camera("Offscreen");
  auto target = eng::Asset<eng::RenderTarget>::make(8, 8);
  off.set_output_target(target);
  w.frames(1);
  // This check must come before any pixel() call, since reading the target would fetch the pixels
  // and leave nothing pending.
  EXPECT_TRUE(target->fetch_pending()) << "the pixels stay on the GPU until read";
  // Replacing the backend lets go of the GL renderer while the target is still unread. The later
  // read can succeed only if the pixels were brought back before the renderer went.
  w.world.platform().set_renderer(std::make_unique<eng::RenderBackend>());
  // The fixture's pointer would dangle from here on, so screen_at() and expect_golden() cannot be
  // used in the rest of this test.
  gl = nullptr;
  EXPECT_TRUE(near(target->pixel(4, 4), bytes(kSky)));
}

TEST_F(GlRendererTest, TheSceneBufferIsShownWithSharpPixels) {
  // One camera draws the cube into a small buffer; a second one looks at a quad that
  // shows the buffer. The quad must not be drawn into the buffer it shows.
  eng::Camera& low = camera("Low");
  // A tenth of the screen in each direction, which keeps its 3:4 shape.
  auto buffer = eng::Asset<eng::RenderTarget>::make(12, 16);
  buffer->set_name("SceneBuffer");
  buffer->set_filter(eng::FilterMode::point);
  low.set_output_target(buffer);
  mesh("Cube", "cube", {0.2f, 0.8f, 0.9f, 1}).object().transform().set_local_euler({20, 30, 0});
  // Three units before the quad at z 100, the same distance as in the default setup. The cube at
  // the origin is far behind this camera and reaches the screen only through the buffer.
  eng::Camera& screen = camera("Screen", {0, 0, 97});
  // The depth orders the cameras: this one has to draw after the camera that fills the buffer, or
  // the quad would show a buffer without this frame's cube.
  screen.depth = 1;
  eng::Renderer& show = mesh("Show", "quad", Color::white(), {0, 0, 100});
  show.object().transform().set_local_scale({2.5f, 3.3f, 1});
  show.shared_material()->shader = "Particles/Additive";  // unlit: the buffer as it is
  show.shared_material()->set_main_texture(buffer);
  w.frames(1);
  expect_golden("scene_buffer");
  // Nearest sampling: neighbouring screen pixels inside one buffer pixel are equal.
  EXPECT_EQ(screen_at(60, 80), screen_at(61, 81));
}

TEST_F(GlRendererTest, ACameraDrawsOnlyTheObjectsOnTheLayersOfItsMask) {
  eng::Camera& c = camera();
  mesh("Left", "cube", {0.9f, 0.1f, 0.1f, 1}, {-0.8f, 0, 0});
  mesh("Right", "cube", {0.1f, 0.9f, 0.1f, 1}, {0.8f, 0, 0}).object().set_layer(8);
  // The sampled pixels are (30, 80) and (90, 80), one on each cube.
  const int left = test::kScreenWidth / 2 - 30, right = test::kScreenWidth / 2 + 30, y = test::kScreenHeight / 2;
  w.frames(1);
  // These two must hold first: they show that the sampled pixels really lie on the cubes. Without
  // that, the sky checks below could pass on empty background.
  ASSERT_GT(screen_at(left, y)[0], 100) << "every layer by default";
  ASSERT_GT(screen_at(right, y)[1], 100);
  // Bit n of the mask stands for layer n, so this lets through layer 8 alone.
  c.culling_mask = 1u << 8;
  w.frames(1);
  EXPECT_TRUE(near(screen_at(left, y), bytes(kSky))) << "layer 0 is not in the mask";
  EXPECT_GT(screen_at(right, y)[1], 100);
  c.culling_mask = ~(1u << 8);
  w.frames(1);
  EXPECT_GT(screen_at(left, y)[0], 100);
  EXPECT_TRUE(near(screen_at(right, y), bytes(kSky))) << "layer 8 is left out";
}

TEST_F(GlRendererTest, LinesParticlesAndLabelsOffTheMaskAreLeftOutButCanvasesStay) {
  eng::Camera& c = camera();
  c.culling_mask = 1u << 8;
  eng::SceneObject& line = w.make("Line");
  line.set_layer(3);
  auto& strip = line.add<eng::LineRenderer>();
  strip.set_positions({{-2, 0, 0}, {2, 0, 0}});
  strip.start_width = strip.end_width = 1;
  eng::SceneObject& smoke = w.make("Smoke");
  smoke.set_layer(3);
  smoke.transform().set_local_scale({8, 8, 8});
  auto& p = smoke.add<eng::ParticleSystem>();
  p.rate = 50, p.lifetime = 2;
  p.play();
  eng::SceneObject& label = w.make("Label");
  label.set_layer(3);
  auto& t = label.add<eng::Text3D>();
  t.text = "MMMM";
  t.font_size = 2000;
  eng::SceneObject& overlay = canvas();
  overlay.set_layer(3);
  widget(overlay, "Corner", {20, 20}, {-50, 70, 0}).add<eng::Image>().color = {1, 0, 1, 1};
  w.frames(10);
  ASSERT_GT(p.particle_count(), 0);
  const eng::Texture& frame = gl->screen_image();
  int not_sky = 0;
  for (int y = 30; y < test::kScreenHeight - 30; ++y)
    for (int x = 0; x < test::kScreenWidth; ++x) not_sky += !near(frame.pixel(x, y), bytes(kSky));
  EXPECT_EQ(not_sky, 0) << "nothing on layer 3 is drawn by a camera of layer 8";
  EXPECT_TRUE(near(screen_at(10, test::kScreenHeight - 10), {255, 0, 255, 255}))
      << "canvases are drawn over the screen";
  c.culling_mask = 1u << 3;
  w.frames(1);
  EXPECT_GT(gl->screen_image().pixel(test::kScreenWidth / 2, test::kScreenHeight / 2)[0], 150)
      << "the line shows on its layer";
}

TEST_F(GlRendererTest, TheScreenCameraShowsTheSceneOnlyThroughTheBufferView) {
  // The rig's arrangement: a camera without the view's layer draws the cyan cube into a
  // small buffer; the screen camera draws only the view's layer, so the red cube right in
  // front of it (layer 0) is not drawn at screen resolution and the buffer shows instead.
  auto buffer = scene_buffer_rig(eng::FilterMode::point, 12, 16);
  mesh("Cube", "cube", {0.1f, 0.8f, 0.9f, 1});
  mesh("Near", "cube", {0.9f, 0.1f, 0.1f, 1}, {0, 0, 98.5f}).object().transform().set_local_scale({0.5f, 0.5f, 0.5f});
  w.frames(1);
  auto centre = screen_at(test::kScreenWidth / 2, test::kScreenHeight / 2);
  EXPECT_EQ(centre, buffer->pixel(6, 8)) << "the screen's centre is the buffer's centre pixel";
  EXPECT_GT(centre[2], 100);
  EXPECT_LT(centre[0], 100) << "cyan from the buffer, not the red cube";
}

TEST_F(GlRendererTest, TheScreenImageFollowsEachFrame) {
  eng::Camera& c = camera();
  w.frames(1);
  EXPECT_TRUE(near(screen_at(5, 5), bytes(kSky)));
  // The first read has already fetched a sky-coloured image, so a copy kept past the next frame
  // would show up as the old colour.
  c.clear_color = {0.8f, 0.1f, 0.1f, 1};
  w.frames(1);
  EXPECT_TRUE(near(screen_at(5, 5), bytes(c.clear_color))) << "the image is read again after a new frame";
  EXPECT_EQ(gl->screen_image().width(), test::kScreenWidth);
  EXPECT_EQ(gl->screen_image().height(), test::kScreenHeight);
}

TEST_F(GlRendererTest, TheScreenFollowsTheScreenSize) {
  camera();
  w.frames(1);
  w.world.platform().screen().set_size(64, 48);
  w.frames(1);
  EXPECT_EQ(gl->screen_image().width(), 64);
  EXPECT_EQ(gl->screen_image().height(), 48);
  // (63, 47) is the last pixel of the new size, so the clear colour has to reach the far corner of
  // the resized screen.
  EXPECT_TRUE(near(screen_at(63, 47), bytes(kSky)));
}

TEST_F(GlRendererTest, AChangedTextureIsUploadedAgain) {
  camera();
  eng::SceneObject& c = canvas();
  auto picture = eng::Asset<eng::Texture>::make(4, 4, eng::PixelFormat::rgb24);
  picture->fill({255, 0, 0, 255});
  widget(c, "Feed", {120, 160}, {0, 0, 0}).add<eng::RawImage>().texture = picture;
  w.frames(1);
  EXPECT_TRUE(near(screen_at(60, 80), {255, 0, 0, 255}));
  // The first frame has already put the red pixels on the GPU. The new ones are filled in and then
  // applied, and the next frame has to show them.
  picture->fill({0, 0, 255, 255});
  picture->apply();
  w.frames(1);
  EXPECT_TRUE(near(screen_at(60, 80), {0, 0, 255, 255}));
}

// Draws one texture in the GUI pass, 30 x 20 at the top-left corner.
struct GuiPainter : eng::Behaviour {
  static constexpr const char* kind = "test_gui_painter";
  eng::Asset<eng::Texture> t;
  void gui_pass() override { world().gui().texture({0, 0, 30, 20}, t); }
};

TEST_F(GlRendererTest, GuiPassTexturesUseATopLeftOrigin) {
  camera();
  auto red = eng::Asset<eng::Texture>::make(2, 2);
  red->fill({255, 0, 0, 255});
  w.make("Gui").add<GuiPainter>().t = red;
  w.frames(2);
  // The painter's rectangle takes the top 20 rows, which are y 140..159 counted from the bottom,
  // and this samples y 155. With a bottom-left origin the red would be found at (5, 5) instead.
  EXPECT_TRUE(near(screen_at(5, test::kScreenHeight - 5), {255, 0, 0, 255})) << "top-left corner";
  EXPECT_TRUE(near(screen_at(5, 5), bytes(kSky)));
}

// A frame the GUI pass draws across a button (as the screenshot's frame crosses the lowest
// buttons) shows over the 3D view but never over the button.
TEST_F(GlRendererTest, TheGuiPassDrawsOverTheSceneAndUnderTheCanvases) {
  camera();
  auto red = eng::Asset<eng::Texture>::make(2, 2);
  red->fill({255, 0, 0, 255});
  w.make("Gui").add<GuiPainter>().t = red;
  eng::SceneObject& c = canvas();
  // A button over the top-left corner's lower half: from 10 to 20 pixels below the top.
  eng::SceneObject& b = widget(c, "Button", {120, 10}, {0, test::kScreenHeight / 2.0f - 15, 0});
  b.add<eng::Image>().color = {0, 0.4f, 0.8f, 1};
  b.add<eng::Button>();
  w.frames(2);
  EXPECT_TRUE(near(screen_at(5, test::kScreenHeight - 5), {255, 0, 0, 255})) << "over the scene";
  EXPECT_TRUE(near(screen_at(5, test::kScreenHeight - 15), bytes({0, 0.4f, 0.8f, 1}))) << "under the button";
}

TEST_F(GlRendererTest, ACameraDrawnOnDemandBeforeAnyFrameFillsItsTarget) {
  eng::Camera& c = camera();
  auto target = eng::Asset<eng::RenderTarget>::make(16, 16);
  c.set_output_target(target);
  // No frame has run yet, so the renderer has to be ready to draw from this call alone.
  c.render();
  EXPECT_TRUE(near(target->pixel(8, 8), bytes(kSky)));
  // Reading the pixel above must not draw the camera a second time.
  EXPECT_EQ(gl->cameras_drawn(), 1);
}

TEST_F(GlRendererTest, AnImageWithASourceFileShowsTheFileUntilCodeAppliesPixels) {
  camera();
  eng::Texture file(2, 2, eng::PixelFormat::rgba32);
  file.fill({0, 200, 0, 255});
  file.set_pixel(0, 1, {200, 0, 0, 255});  // top-left red
  std::string path = ::testing::TempDir() + "fa_render_source.png";
  fa::write_frame_png(file, path);
  auto picture = eng::Asset<eng::Texture>::make(2, 2);  // white until its file is read
  picture->set_source(path);
  // Without blending between pixels each of the four covers a flat 60 x 80 block of the screen, so
  // the samples below hit pure colours.
  picture->set_filter(eng::FilterMode::point);
  eng::SceneObject& c = canvas();
  widget(c, "Picture", {120, 160}, {0, 0, 0}).add<eng::RawImage>().texture = picture;
  w.frames(1);
  // (100, 40) falls in the bottom-right block, which is green in the file, and (10, 150) in the
  // top-left one, its only red pixel.
  EXPECT_TRUE(near(screen_at(100, 40), {0, 200, 0, 255}));
  EXPECT_TRUE(near(screen_at(10, 150), {200, 0, 0, 255})) << "the file's top row is at the top";
  picture->fill({0, 0, 255, 255});
  picture->apply();
  w.frames(1);
  EXPECT_TRUE(near(screen_at(100, 40), {0, 0, 255, 255})) << "applied pixels replace the file";
}

TEST_F(GlRendererTest, AMissingSourceFileFallsBackToThePixels) {
  camera();
  auto picture = eng::Asset<eng::Texture>::make(2, 2);
  picture->fill({0, 0, 255, 255});
  // The pixels are filled before the path is set, and they are what has to show when the file
  // cannot be opened.
  picture->set_source("/nonexistent/picture.png");
  eng::SceneObject& c = canvas();
  widget(c, "Picture", {120, 160}, {0, 0, 0}).add<eng::RawImage>().texture = picture;
  w.frames(1);
  EXPECT_TRUE(near(screen_at(60, 80), {0, 0, 255, 255}));
}

TEST_F(GlRendererTest, TheCameraPictureFillsTheMainCameraBackground) {
  camera();
  auto picture = eng::Asset<eng::Texture>::make(4, 2, eng::PixelFormat::rgb24);
  picture->fill({250, 120, 0, 255});
  // The callback refers to the local picture, so frames may be drawn only while this test's body
  // is running.
  gl->set_background_source([&] { return picture; });
  w.frames(1);
  EXPECT_TRUE(near(screen_at(2, 2), {250, 120, 0, 255}));
  // Together with (2, 2) this checks opposite corners. The picture is 2:1 and the screen 3:4, so
  // fitting it inside the screen would leave bands of sky there.
  EXPECT_TRUE(near(screen_at(117, 157), {250, 120, 0, 255}));
}

// The mean place of the screen pixels that `is` picks, or (-1, -1) for none.
template <typename Pick>
eng::Vec2 centre_of(const eng::Texture& screen, Pick is) {
  eng::Vec2 sum{0, 0};
  int n = 0;
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x)
      if (is(screen.pixel(x, y))) sum += eng::Vec2(x + 0.5f, y + 0.5f), ++n;
  return n ? sum / float(n) : eng::Vec2{-1, -1};
}

// A mark in the device camera's picture, and a quad placed in the scene where a camera of a
// 60 degree horizontal field of view over the picture's width sees that mark (as the tracker
// places pages), land on the same screen pixels: filled on a portrait screen, fitted with bars
// at its sides on a landscape one.
TEST_F(GlRendererTest, TheSceneIsDrawnInStepWithTheCameraPicture) {
  struct Case {
    int width, height;
    bool bars;
  };
  for (const Case c : {Case{90, 160, false}, Case{160, 90, true}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    test::TestWorld world;
    std::string why;
    fa::GlRenderer* renderer = test::install_gl_renderer(world, why);
    ASSERT_TRUE(renderer) << why;
    world.world.platform().screen().set_size(c.width, c.height);
    eng::SceneObject& eye = world.make("Camera");
    eye.transform().set_local_position({0, 0, -3});
    auto& cam = eye.add<eng::Camera>();
    cam.main = true, cam.clear_color = kSky;
    // A grey 64 x 48 picture with a red mark over pixels 44..47 of rows 8..11 (rows from the top).
    const int pw = 64, ph = 48;
    auto picture = eng::Asset<eng::Texture>::make(pw, ph, eng::PixelFormat::rgba32);
    picture->fill({128, 128, 128, 255});
    for (int row = 8; row < 12; ++row)
      for (int col = 44; col < 48; ++col) picture->set_pixel(col, ph - 1 - row, {255, 0, 0, 255});
    renderer->set_background_source([&] { return picture; });
    world.frames(1);
    auto red = [](std::array<uint8_t, 4> p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; };
    const eng::Vec2 mark = centre_of(renderer->screen_image(), red);
    ASSERT_GE(mark.x, 0) << "the mark is on screen";
    if (c.bars) {
      EXPECT_TRUE(near(renderer->screen_image().pixel(2, c.height / 2), bytes(kSky))) << "a bar beside the picture";
      EXPECT_TRUE(near(renderer->screen_image().pixel(c.width - 3, c.height / 2), bytes(kSky)));
    } else {
      EXPECT_TRUE(near(renderer->screen_image().pixel(2, 2), {128, 128, 128, 255})) << "the picture fills the screen";
    }
    // The mark's centre (46, 10) seen through the pinhole, 3 units in front of the camera.
    const float f = 0.5f * pw / std::tan(glm::radians(30.0f)), depth = 3;
    const Vec3 at{(46 - pw / 2.0f) / f * depth, -(10 - ph / 2.0f) / f * depth, depth};
    eng::SceneObject& quad = world.make("Quad");
    quad.transform().set_local_position(Vec3(0, 0, -3) + at);
    quad.transform().set_local_scale({4 / f * depth, 4 / f * depth, 1});
    auto& r = quad.add<eng::Renderer>();
    r.mesh = "quad";
    auto m = eng::Asset<eng::Material>::make("mark");
    m->color = {0, 1, 0, 1};
    m->shader = "Unlit/Color";
    r.set_material(m);
    world.frames(1);
    auto green = [](std::array<uint8_t, 4> p) { return p[1] > 200 && p[0] < 60; };
    const eng::Vec2 drawn = centre_of(renderer->screen_image(), green);
    EXPECT_NEAR(drawn.x, mark.x, 1.0f);
    EXPECT_NEAR(drawn.y, mark.y, 1.0f);
    EXPECT_LT(centre_of(renderer->screen_image(), red).x, 0) << "the quad covers the mark";
  }
}

// A change to the interface, and a screen pixel (bottom row 0) it changes.
struct UiChange {
  const char* name;
  std::function<void(eng::SceneObject& panel, eng::SceneObject& words, eng::World& world)> change;
  int x, y;
  std::array<uint8_t, 4> before, after;
};
void PrintTo(const UiChange& c, std::ostream* os) { *os << c.name; }

const std::array<uint8_t, 4> kRed{230, 25, 25, 255}, kSkyBytes{26, 38, 77, 255}, kInk{25, 25, 25, 255};
// A blue picture under the panel's red tint.
const std::array<uint8_t, 4> kBlueUnderRed{23, 2, 23, 255};

void make_blue(eng::Texture& t) {
  t.fill({25, 25, 230, 255});
  t.apply();
}

// The panel is 60 x 40 around the screen's centre, (60, 80) its middle; one block of dark
// text stands centred at (60, 20). Each change is made the way a behaviour makes it,
// writing a widget's fields directly.
const UiChange kUiChanges[] = {
    {"colour",
     [](auto& p, auto&, auto&) {
       p.template get<eng::Image>().color = {0.1f, 0.1f, 0.9f, 1};
     },
     60,
     80,
     kRed,
     {25, 25, 230, 255}},
    {"moved",
     [](auto& p, auto&, auto&) {
       p.transform().set_local_position({0, 50, 0});
     },
     60, 80, kRed, kSkyBytes},
    {"moved_into_view",
     [](auto& p, auto&, auto&) {
       p.transform().set_local_position({0, 50, 0});
     },
     60, 130, kSkyBytes, kRed},
    {"resized",
     [](auto& p, auto&, auto&) {
       p.template get<eng::RectTransform>().size = {20, 40};
     },
     85, 80, kRed, kSkyBytes},
    {"pivot",
     [](auto& p, auto&, auto&) {
       p.template get<eng::RectTransform>().pivot = {0, 0.5f};
     },
     40, 80, kRed, kSkyBytes},
    {"canvas_scaled",
     [](auto& p, auto&, auto&) {
       p.parent()->template get<eng::Canvas>().reference_size = {60, 80};
     },
     15, 80, kSkyBytes, kRed},
    {"deactivated", [](auto& p, auto&, auto&) { p.set_active(false); }, 60, 80, kRed, kSkyBytes},
    {"canvas_disabled", [](auto& p, auto&, auto&) { p.parent()->template get<eng::Canvas>().enabled = false; }, 60, 80,
     kRed, kSkyBytes},
    {"half_filled",
     [](auto& p, auto&, auto&) {
       auto& image = p.template get<eng::Image>();
       image.filled = true;
       image.set_fill_amount(0.5f);
     },
     85, 80, kRed, kSkyBytes},
    {"picture_applied", [](auto& p, auto&, auto&) { make_blue(*p.template get<eng::Image>().sprite); }, 60, 80, kRed,
     kBlueUnderRed},
    {"picture_replaced",
     [](auto& p, auto&, auto&) {
       auto blue = eng::Asset<eng::Texture>::make(2, 2);
       make_blue(*blue);
       p.template get<eng::Image>().sprite = blue;
     },
     60, 80, kRed, kBlueUnderRed},
    {"text_added", [](auto& p, auto&, auto&) { p.template add<eng::Text>().set_text("\u2588\u2588\u2588"); }, 60, 80,
     kRed, kInk},
    {"text_changed", [](auto&, auto& words, auto&) { words.template get<eng::Text>().set_text(" "); }, 60, 20, kInk,
     kSkyBytes},
    {"text_recoloured",
     [](auto&, auto& words, auto&) { words.template get<eng::Text>().color = Color::white(); },
     60,
     20,
     kInk,
     {255, 255, 255, 255}},
    {"screen_turned", [](auto&, auto&, auto& world) { world.platform().screen().set_size(test::kScreenHeight, 120); },
     80, 60, kRed, kRed},
};

// The screen of the app's rig (a buffer of plain sky shown by a screen camera) under a
// canvas whose layer is kept between frames: a change shows in the very next frame, and
// stays.
class GlRendererLayerTest : public GlRendererTest, public ::testing::WithParamInterface<UiChange> {};

TEST_P(GlRendererLayerTest, AChangeToTheInterfaceShowsInTheNextFrame) {
  const UiChange& c = GetParam();
  scene_buffer_rig();
  eng::SceneObject& ui = canvas();
  eng::SceneObject& panel = widget(ui, "Panel", {60, 40}, {0, 0, 0});
  auto& image = panel.add<eng::Image>();
  image.sprite = eng::Asset<eng::Texture>::make(2, 2);
  image.sprite->fill({255, 255, 255, 255});
  image.color = {230 / 255.0f, 25 / 255.0f, 25 / 255.0f, 1};
  eng::SceneObject& words = widget(ui, "Words", {100, 40}, {0, -60, 0});
  words.add<eng::Text>().set_text("\u2588");
  w.frames(3);
  ASSERT_TRUE(near(screen_at(c.x, c.y), c.before, 3)) << "before the change";
  c.change(panel, words, w.world);
  w.frames(1);
  auto seen = screen_at(c.x, c.y);
  EXPECT_TRUE(near(seen, c.after, 3)) << int(seen[0]) << " " << int(seen[1]) << " " << int(seen[2]);
  w.frames(2);
  EXPECT_EQ(screen_at(c.x, c.y), seen) << "and it stays";
}

INSTANTIATE_TEST_SUITE_P(Changes, GlRendererLayerTest, ::testing::ValuesIn(kUiChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// Draws a texture across the top of the screen in the GUI pass while `on`.
struct GuiPatch : eng::Behaviour {
  static constexpr const char* kind = "test_gui_patch";
  eng::Asset<eng::Texture> t;
  bool on = true;
  void gui_pass() override {
    if (on) world().gui().texture({0, 0, float(test::kScreenWidth), 20}, t);
  }
};

// GUI pass drawings land over the 3D view and under the interface, which is kept as a
// layer; the frame after they stop, the view shows there again.
TEST_F(GlRendererTest, AGuiPassDrawingGoesUnderTheKeptInterfaceAndWhenItStops) {
  scene_buffer_rig();
  eng::SceneObject& c = canvas();
  // The right half of the screen.
  widget(c, "Cover", {test::kScreenWidth / 2.0f, float(test::kScreenHeight)}, {test::kScreenWidth / 4.0f, 0, 0})
      .add<eng::Image>()
      .color = {0.1f, 0.8f, 0.2f, 1};
  auto red = eng::Asset<eng::Texture>::make(2, 2);
  red->fill({255, 0, 0, 255});
  auto& patch = w.make("Gui").add<GuiPatch>();
  patch.t = red;
  const std::array<uint8_t, 4> green = bytes({0.1f, 0.8f, 0.2f, 1});
  const int left = 5, right = test::kScreenWidth - 5, y = test::kScreenHeight - 5;
  for (int frames : {3, 1}) {
    w.frames(frames);
    EXPECT_TRUE(near(screen_at(left, y), {255, 0, 0, 255})) << "over the 3D view";
    EXPECT_TRUE(near(screen_at(right, y), green)) << "under the interface";
  }
  patch.on = false;
  w.frames(1);
  EXPECT_TRUE(near(screen_at(left, y), bytes(kSky))) << "the view, not last frame's drawing";
  EXPECT_TRUE(near(screen_at(right, y), green));
}

// The composite draws what the screen camera would have drawn: the same frame with the
// view drawn as an ordinary scene (an extra, invisible material slot makes it one) differs
// only by rounding, labels and a see-through interface included.
TEST_F(GlRendererTest, TheComposedScreenIsTheViewTheScreenCameraWouldDraw) {
  scene_buffer_rig(eng::FilterMode::point);
  cube_and_label(-1);
  eng::SceneObject& c = canvas();
  widget(c, "Veil", {100, 60}, {0, 20, 0}).add<eng::Image>().color = {1, 1, 1, 0.4f};
  widget(c, "Bar", {120, 16}, {0, -60, 0}).add<eng::Image>().color = {0.9f, 0.5f, 0.1f, 1};
  auto& words = widget(c, "Words", {110, 30}, {0, 60, 0}).add<eng::Text>();
  words.set_text("Città");
  words.font_size = 20;
  w.frames(2);
  eng::Texture composed = gl->screen_image();
  auto& view = *w.world.find("Show")->find<eng::Renderer>();
  auto invisible = eng::Asset<eng::Material>::make("invisible");
  invisible->color = {1, 1, 1, 0};
  view.set_materials({view.shared_material(), invisible});
  w.frames(1);
  const eng::Texture& direct = gl->screen_image();
  int worst = 0, ink = 0;
  for (int y = 0; y < test::kScreenHeight; ++y)
    for (int x = 0; x < test::kScreenWidth; ++x) {
      auto a = composed.pixel(x, y), b = direct.pixel(x, y);
      for (int k = 0; k < 4; ++k) worst = std::max(worst, std::abs(int(a[size_t(k)]) - int(b[size_t(k)])));
      ink += a[0] > 200 && a[1] > 200 && a[2] > 200;
    }
  EXPECT_GT(ink, 30) << "the label and the text show";
  EXPECT_LE(worst, 2);
}

// A camera whose view has no opaque mesh does not clear the depth, and so must not test
// against it: a line drawn into a target where another camera left a near wall shows.
TEST_F(GlRendererTest, AViewWithoutOpaqueMeshesIsNotHiddenByDepthLeftInItsTarget) {
  auto target = eng::Asset<eng::RenderTarget>::make(40, 30);
  eng::Camera& walls = camera("Walls");
  walls.culling_mask = 1u << 1;
  walls.set_output_target(target);
  mesh("Wall", "quad", {0.5f, 0.5f, 0.5f, 1}, {0, 0, -2}).object().set_layer(1);
  w.world.find("Wall")->transform().set_local_scale({10, 10, 1});
  eng::Camera& lines = camera("Lines");
  lines.depth = 1;
  lines.culling_mask = 1u << 2;
  lines.set_output_target(target);
  eng::SceneObject& o = w.make("Line");
  o.set_layer(2);
  auto& line = o.add<eng::LineRenderer>();
  line.set_positions({{-2, 0, 2}, {2, 0, 2}});
  line.start_width = line.end_width = 1;
  line.set_start_color({1, 1, 0, 1});
  line.set_end_color({1, 1, 0, 1});
  w.frames(1);
  auto centre = target->pixel(20, 15);
  EXPECT_GT(centre[0], 200);
  EXPECT_GT(centre[1], 200) << "the yellow line, behind where the wall's depth was";
}

// A small change redraws the layer, and the screen's copy of it, only where the draws
// differ: the frame after it is the frame drawn from nothing (after the screen turned and
// turned back) in every pixel, labels under and around the change included.
TEST_F(GlRendererTest, AFrameAfterASmallChangeIsTheFrameDrawnAfresh) {
  struct Change {
    const char* what;
    std::function<void(eng::World&)> make;
  };
  auto find = [](eng::World& world, const char* name) -> eng::SceneObject& {
    return *world.find("Canvas/" + std::string(name));
  };
  const Change changes[] = {
      {"text lengthened", [&](eng::World& world) { find(world, "Words").get<eng::Text>().set_text("Città di Roma"); }},
      {"panel made see-through",
       [&](eng::World& world) {
         find(world, "Panel").get<eng::Image>().color = {0.2f, 0.3f, 0.9f, 0.3f};
       }},
      {"bar moved over the veil",
       [&](eng::World& world) {
         find(world, "Bar").transform().set_local_position({10, 25, 0});
       }},
      {"text gone", [&](eng::World& world) { find(world, "Words").set_active(false); }},
  };
  scene_buffer_rig();
  cube_and_label(-0.3f);
  eng::SceneObject& c = canvas();
  widget(c, "Panel", {50, 30}, {0, -5, 0}).add<eng::Image>().color = {0.2f, 0.3f, 0.9f, 1};
  widget(c, "Veil", {100, 40}, {0, 30, 0}).add<eng::Image>().color = {1, 1, 1, 0.4f};
  widget(c, "Bar", {40, 12}, {-30, -60, 0}).add<eng::Image>().color = {0.9f, 0.5f, 0.1f, 1};
  auto& words = widget(c, "Words", {110, 30}, {0, 60, 0}).add<eng::Text>();
  words.set_text("Città");
  words.font_size = 20;
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    w.frames(2);
    change.make(w.world);
    w.frames(1);
    eng::Texture after = gl->screen_image();
    const eng::Texture& fresh = screen_drawn_afresh();
    int worst = 0;
    for (int y = 0; y < test::kScreenHeight; ++y)
      for (int x = 0; x < test::kScreenWidth; ++x) {
        auto a = after.pixel(x, y), b = fresh.pixel(x, y);
        for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(int(a[size_t(k)]) - int(b[size_t(k)])));
      }
    EXPECT_LE(worst, 1);
  }
}

// Draws a texture into `rect` in the GUI pass, while it has a width.
struct GuiBox : eng::Behaviour {
  static constexpr const char* kind = "test_gui_box";
  eng::Asset<eng::Texture> t;
  eng::Rect rect{0, 0, 0, 0};
  void gui_pass() override {
    if (rect.width > 0) world().gui().texture(rect, t);
  }
};

struct ViewChange {
  const char* name;
  std::function<void(eng::World&)> make;
  bool read_between = true;  // the screen read back after the first frame of two
};

void PrintTo(const ViewChange& c, std::ostream* os) { *os << c.name; }

eng::Transform& moved(eng::World& world, const std::string& path) { return world.find(path)->transform(); }

const ViewChange kViewChanges[] = {
    {"Nothing", [](eng::World&) {}},
    {"CubeMovesALittle",
     [](eng::World& world) {
       auto& t = moved(world, "Cube");
       t.set_local_position(t.local_position() + Vec3(0.03f, 0.02f, 0));
     }},
    {"CubeMovesReadOnce",
     [](eng::World& world) {
       auto& t = moved(world, "Cube");
       t.set_local_position(t.local_position() + Vec3(-0.05f, 0, 0));
     },
     false},
    {"CubeTurns",
     [](eng::World& world) {
       auto& t = moved(world, "Cube");
       t.set_local_euler(t.local_euler() + Vec3(0, 4, 0));
     }},
    {"CubeChangesColour",
     [](eng::World& world) {
       auto& m = *world.find("Cube")->get<eng::Renderer>().shared_material();
       m.color = {m.color.g, m.color.b, m.color.r, 1};
     }},
    {"LabelSaysMore", [](eng::World& world) { world.find("Label")->get<eng::Text3D>().text += "a"; }},
    {"LabelMoves",
     [](eng::World& world) {
       auto& t = moved(world, "Label");
       t.set_local_position(t.local_position() + Vec3(0.04f, 0.03f, 0));
     }},
    {"GuiDrawingComesAndMoves",
     [](eng::World& world) {
       auto& box = world.find("Gui")->get<GuiBox>();
       box.rect = box.rect.width > 0 ? eng::Rect{box.rect.x + 7, box.rect.y + 5, 30, 20} : eng::Rect{10, 30, 30, 20};
     }},
    {"BarMovesOverTheCube",
     [](eng::World& world) {
       auto& t = moved(world, "Canvas/Bar");
       t.set_local_position(t.local_position() + Vec3(6, 9, 0));
     }},
    {"CubeAndBarMoveReadOnce",
     [](eng::World& world) {
       auto& cube = moved(world, "Cube");
       cube.set_local_position(cube.local_position() + Vec3(0, -0.04f, 0));
       auto& bar = moved(world, "Canvas/Bar");
       bar.set_local_position(bar.local_position() + Vec3(-5, 4, 0));
     },
     false},
};

class GlRendererReuseTest : public GlRendererTest,
                            public ::testing::WithParamInterface<std::tuple<ViewChange, eng::FilterMode>> {};

// Where nothing the screen is made from changed, it keeps the frame before's pixels; where
// the 3D view, a label, the GUI pass or the interface changed, it is drawn again. After
// two frames of a change the screen is the one drawn from nothing (after the screen turned
// and turned back) in every pixel, with the buffer's pixels sharp or smoothed.
TEST_P(GlRendererReuseTest, TheScreenAfterAChangeIsTheScreenDrawnAfresh) {
  const auto& [change, filter] = GetParam();
  scene_buffer_rig(filter);
  cube_and_label(-0.6f);
  eng::SceneObject& c = canvas();
  widget(c, "Panel", {50, 30}, {0, -45, 0}).add<eng::Image>().color = {0.2f, 0.3f, 0.9f, 1};
  widget(c, "Veil", {100, 40}, {0, 40, 0}).add<eng::Image>().color = {1, 1, 1, 0.4f};
  widget(c, "Bar", {40, 12}, {-30, -10, 0}).add<eng::Image>().color = {0.9f, 0.5f, 0.1f, 1};
  auto red = eng::Asset<eng::Texture>::make(2, 2);
  red->fill({255, 0, 0, 200});
  w.make("Gui").add<GuiBox>().t = red;
  w.frames(2);
  (void)gl->screen_image();
  for (int frame = 0; frame < 2; ++frame) {
    change.make(w.world);
    w.frames(1);
    if (change.read_between || frame == 1) (void)gl->screen_image();
  }
  eng::Texture after = gl->screen_image();
  const eng::Texture& fresh = screen_drawn_afresh();
  int differing = 0;
  for (int y = 0; y < test::kScreenHeight; ++y)
    for (int x = 0; x < test::kScreenWidth; ++x) differing += after.pixel(x, y) != fresh.pixel(x, y);
  EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Changes, GlRendererReuseTest,
                         ::testing::Combine(::testing::ValuesIn(kViewChanges),
                                            ::testing::Values(eng::FilterMode::point, eng::FilterMode::bilinear)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == eng::FilterMode::point ? "Sharp" : "Smoothed");
                         });

}  // namespace
