/*
 * Checks that the fade draws the blue channel of one object's material towards zero, by a step
 * that grows with the frame time, and leaves the shared material alone. The fixture gives two
 * cubes the same material and points the fade at the first; the tests run frames and compare that
 * cube's material with the shared one.
 */
#include "app/fade.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/components/renderer.hpp"
#include "support/scene_builder.hpp"

namespace {

// Two cubes share one material; the fade drives the first cube's own copy.
struct Fade : testing::Test {
  Fade() : w(eng::WorldOptions{.frame_time = 0.1}) {
    shared = eng::Asset<eng::Material>::make("intro_cubo");
    shared->color = {0.8f, 0.6f, 0.9f, 0.5f};
    eng::SceneObject& cube = w.make("Cubo");
    cube.add<eng::Renderer>().set_material(shared);
    w.make("Altro").add<eng::Renderer>().set_material(shared);
    w.make("Fader").add<fa::fade>().obj = &cube;
  }
  eng::Color own() { return w.world.find("Cubo")->get<eng::Renderer>().shared_material()->color; }
  test::TestWorld w;
  eng::Asset<eng::Material> shared;
};

TEST_F(Fade, BlueApproachesZeroOnTheRenderersOwnCopy) {
  w.frames(1);
  // Each frame of 0.1 s keeps nine tenths of the blue: 0.9 becomes 0.81 after one frame and about
  // 0.314 after ten.
  EXPECT_NEAR(own().b, 0.9f * 0.9f, 1e-5);
  w.frames(9);  // ten frames of 0.1 s
  EXPECT_NEAR(own().b, 0.9f * std::pow(0.9f, 10), 1e-5);
  EXPECT_FLOAT_EQ(own().r, 0.8f);
  EXPECT_FLOAT_EQ(own().g, 0.6f);
  EXPECT_FLOAT_EQ(own().a, 0.5f);
  EXPECT_EQ(shared->color, (eng::Color{0.8f, 0.6f, 0.9f, 0.5f}));
  EXPECT_EQ(w.world.find("Altro")->get<eng::Renderer>().shared_material(), shared);
}

TEST_F(Fade, ALongFrameTakesTheTargetAtOnce) {
  // At a tenth per 0.1 s, a 2 s frame would overshoot, so blue must stop at 0 and not turn
  // negative.
  w.world.set_frame_time(2.0);
  w.frames(1);
  EXPECT_FLOAT_EQ(own().b, 0);
}

TEST_F(Fade, NoBlueChangesNothingVisible) {
  shared->color = {0.3f, 0.2f, 0, 1};
  w.frames(5);
  EXPECT_EQ(own(), (eng::Color{0.3f, 0.2f, 0, 1}));
}

TEST(FadeFailures, WithoutAnObjectNoColourChanges) {
  test::TestWorld w;
  w.make("Fader").add<fa::fade>();
  w.frames(2);
  EXPECT_TRUE(w.logged("fade on 'Fader'"));
}

}  // namespace
