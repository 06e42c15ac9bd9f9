/*
 * Steps a PanelAnimator through simulated frames and compares the panel's position with values
 * worked out by hand. The fixture uses linear curves and a 0.25 s frame starting at time 0, so
 * after n frames in all the last one ran at (n - 1) * 0.25 s. Tests change the animator's fields
 * before the first frame, because its start-up reads them there.
 */
#include "app/PanelAnimator.hpp"

#include <gtest/gtest.h>

#include "engine/components/ui.hpp"
#include "support/scene_builder.hpp"

namespace {

const eng::Vec3 kOff{0, -1000, 0};
const eng::Vec3 kIn{0, 0, 0};

// A panel that slides up from off-screen in 1 s; frames every 0.25 s from time 0.
struct Panel : testing::Test {
  Panel() : w(eng::WorldOptions{.frame_time = 0.25}) {
    eng::SceneObject& o = w.make("Panel");
    rect = &o.add<eng::RectTransform>();
    // Differs from both end positions, so any unwanted move shows.
    rect->set_local_position({0, 300, 0});
    anim = &o.add<fa::PanelAnimator>();
    anim->inAnim = eng::Curve::linear();
    anim->outAnim = eng::Curve::linear();
    anim->inAnimDuration = 1;
    anim->outAnimDuration = 2;
    anim->inAnimEndPosition = kIn;
    anim->outAnimEndPosition = kOff;
  }
  float y() const { return rect->local_position().y; }
  test::TestWorld w;
  eng::RectTransform* rect;
  fa::PanelAnimator* anim;
};

TEST_F(Panel, StaysWhereTheSceneHasItWithoutControllers) {
  w.frames(8);
  EXPECT_FLOAT_EQ(y(), 300);
}

TEST_F(Panel, StartsOffScreenWhenAsked) {
  anim->startOffScreen = true;
  w.frames(3);
  EXPECT_FLOAT_EQ(y(), -1000);
}

class AnimateInOnStart : public Panel, public testing::WithParamInterface<bool> {};

TEST_P(AnimateInOnStart, SlidesFromOffScreenToTheEndExactlyInItsDuration) {
  anim->startOffScreen = GetParam();
  anim->AnimateInOnStart = true;
  w.frames(1);  // time 0
  EXPECT_FLOAT_EQ(y(), -1000);
  w.frames(2);  // time 0.5
  EXPECT_NEAR(y(), -500, 1e-3);
  w.frames(2);  // time 1.0: the last in-frame
  EXPECT_NEAR(y(), 0, 1e-3);
  w.frames(1);  // past the end: written exactly
  EXPECT_EQ(rect->local_position(), kIn);
  w.frames(4);
  EXPECT_EQ(rect->local_position(), kIn);
}

// Runs with both values, since AnimateInOnStart must begin off-screen either way.
INSTANTIATE_TEST_SUITE_P(WhateverStartOffScreenSays, AnimateInOnStart, testing::Bool());

TEST_F(Panel, AnOvershootingCurveGoesPastTheEndThenSettlesOnIt) {
  anim->inAnim = eng::Curve({{0, 0, 0, 0}, {0.5f, 1.25f, 0, 0}, {1, 1, 0, 0}});
  anim->AnimateInOnStart = true;
  w.frames(3);  // time 0.5
  // The curve is 1.25 at half time: -1000 + 1.25 * 1000 = 250, beyond the end at 0.
  EXPECT_NEAR(y(), 250, 1e-3);
  w.frames(3);  // time 1.25
  EXPECT_EQ(rect->local_position(), kIn);
}

TEST_F(Panel, ReversingHalfwayLeavesFromWhereThePanelIs) {
  anim->AnimateInOnStart = true;
  w.frames(3);  // time 0.5, at -500
  anim->StartAnimOut();
  w.frames(4);  // time 1.5: one second of the two
  // Half of the way from -500 to -1000 is done, giving -750; a slide restarted from the in
  // position would be elsewhere.
  EXPECT_NEAR(y(), -500 - 500 * 0.5f, 1e-3);
  w.frames(4);  // time 2.5: the full 2 s
  EXPECT_NEAR(y(), -1000, 1e-3);
  w.frames(1);
  EXPECT_EQ(rect->local_position(), kOff);
}

TEST_F(Panel, ZeroDurationGoesStraightToTheEnd) {
  anim->inAnimDuration = 0;
  anim->outAnimDuration = 0;
  anim->AnimateInOnStart = true;
  w.frames(1);  // started and ended within the start-up frame
  EXPECT_EQ(rect->local_position(), kIn);
  anim->StartAnimOut();
  w.frames(1);
  EXPECT_EQ(rect->local_position(), kOff);
  // Dividing elapsed time by a zero duration could give NaN, which must not reach the position.
  EXPECT_FALSE(std::isnan(y()));
}

TEST(PanelFailures, WithoutARectTransformStartsLogNothingMoves) {
  test::TestWorld w;
  eng::SceneObject& o = w.make("Panel");
  o.add<fa::PanelAnimator>().AnimateInOnStart = true;
  w.frames(2);
  EXPECT_TRUE(w.logged("PanelAnimator on 'Panel'"));
  // The animator has nothing to move, so the plain transform keeps its origin.
  EXPECT_EQ(o.transform().local_position(), eng::Vec3(0, 0, 0));
}

}  // namespace
