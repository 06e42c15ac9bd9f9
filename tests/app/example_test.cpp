/*
 * Drives the start screen's loader frame by frame and checks when the progress bar appears, when
 * its fill moves and when the main scene takes over. Frames last 0.5 s and an asynchronous load
 * takes 10 s, so a load begun at time 0 ends on frame 20. The screen has to be opened first,
 * because the loader and the bar exist only once its scene is built.
 */
#include <gtest/gtest.h>

#include <vector>

#include "start_screen.hpp"

namespace {

struct Loader : testing::Test {
  test::StartScreen screen;
  // The bar's fill after each of `n` frames.
  std::vector<float> fills(int n) {
    std::vector<float> out;
    // The start screen must still be loaded after the last frame, because fill() takes the first
    // object named "Fill" without checking that there is one.
    for (int i = 0; i < n; ++i) {
      screen.world.step();
      out.push_back(screen.fill());
    }
    return out;
  }
};

TEST_F(Loader, PlayShowsTheBarAtOnceAndKeepsTheMenu) {
  screen.open();
  EXPECT_FALSE(screen.bar().active());
  screen.loader().ButtonPLay();
  EXPECT_TRUE(screen.bar().active());
  screen.world.run_frames(4);
  EXPECT_TRUE(screen.on_start_screen());
  EXPECT_TRUE(screen.world.find("Panel/Groups/Title"));
  EXPECT_TRUE(screen.world.find("Panel/Groups/Buttons"));
}

TEST_F(Loader, TheBarKeepsItsFillForOneDelayThenMovesInSteps) {
  screen.open();
  screen.loader().ButtonPLay();  // at time 0; the load takes 10 s
  // Frames at 0.5 s .. 4.5 s: refreshed at 2 s and 4 s only.
  std::vector<float> expected = {0.05f, 0.05f, 0.05f, 0.2f, 0.2f, 0.2f, 0.2f, 0.4f, 0.4f};
  std::vector<float> got = fills(9);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-5) << "frame " << i + 1;
}

TEST_F(Loader, ANewDelayTakesEffectFromTheNextWait) {
  screen.open();
  screen.loader().ButtonPLay();
  fills(4);  // the refresh at 2 s has begun its next 2 s wait
  screen.loader().UpdateDelay = 1;
  // The wait begun at 2 s still ends at 4 s; the next one lasts 1 s, which puts the following
  // refresh at 5 s.
  std::vector<float> got = fills(6);  // 2.5 s .. 5 s
  std::vector<float> expected = {0.2f, 0.2f, 0.2f, 0.4f, 0.4f, 0.5f};
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-5) << "frame " << i + 1;
}

TEST_F(Loader, TheMainSceneReplacesTheStartScreenWhenLoaded) {
  screen.open();
  screen.loader().ButtonPLay();
  // Taken before the scene change: the reference turns false once the bar is destroyed, while
  // bar() would then have no object to return.
  eng::Ref<eng::SceneObject> bar = &screen.bar();
  screen.world.run_frames(19);  // up to 9.5 s
  EXPECT_TRUE(screen.on_start_screen());
  screen.world.step();  // 10 s
  EXPECT_EQ(screen.world.scenes().active_scene()->name, "fascicolo4a");
  EXPECT_EQ(screen.world.scenes().loaded().size(), 1u);
  EXPECT_FALSE(bar);
  EXPECT_EQ(screen.world.running_sequences(), 0u);
  EXPECT_EQ(screen.main_builds, 1);
}

TEST_F(Loader, PlayPressedTwiceStartsOneLoad) {
  screen.open();
  screen.loader().ButtonPLay();
  screen.world.step();
  screen.loader().ButtonPLay();
  EXPECT_TRUE(screen.world.log().contains("Play pressed again"));
  EXPECT_EQ(screen.world.running_sequences(), 2u);
  // Runs to 20.5 s, past 10.5 s, when a load started by the second press would have ended and
  // built the scene again.
  screen.world.run_frames(40);
  EXPECT_EQ(screen.main_builds, 1);
  EXPECT_EQ(screen.world.scenes().active_scene()->name, "fascicolo4a");
}

TEST_F(Loader, LoadByIndexLoadsAtOnce) {
  screen.open();
  screen.loader().LoadByIndex(1);
  EXPECT_EQ(screen.world.scenes().active_scene()->name, "fascicolo4a");
  EXPECT_EQ(screen.main_builds, 1);
}

TEST(LoaderFailures, WithoutTheMainSceneTheStartScreenStaysAndTheBarNeverMoves) {
  test::StartScreen screen(0.5, false);
  screen.open();
  screen.loader().ButtonPLay();
  // Ends at 5 s, past the usual refreshes at 2 s and 4 s.
  screen.world.run_frames(10);
  EXPECT_TRUE(screen.on_start_screen());
  EXPECT_TRUE(screen.bar().active());
  EXPECT_FLOAT_EQ(screen.fill(), 0.05f);
  EXPECT_TRUE(screen.world.log().contains("scene 'fascicolo4a' is not in the build list"));
  EXPECT_TRUE(screen.world.log().contains("no load operation"));
  EXPECT_EQ(screen.world.running_sequences(), 0u);
}

TEST(LoaderFailures, WithoutABarPlayStillLoadsTheMainScene) {
  test::StartScreen screen;
  // build() reads this flag, so it must change before open().
  screen.bar_set = false;
  screen.open();
  EXPECT_TRUE(screen.world.log().contains("example on 'Canvas/Loader', start-up hook"));
  screen.loader().ButtonPLay();
  screen.world.run_frames(20);
  EXPECT_EQ(screen.world.scenes().active_scene()->name, "fascicolo4a");
}

}  // namespace
