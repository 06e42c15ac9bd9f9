/*
 * Checks the buttons that leave the main scene: going home, opening a scene by name and quitting.
 * The fixture first plays through a whole load, so each test starts in the main scene with a menu
 * object carrying the three navigation components. Tests call a component directly, then look at
 * the active scene, the log or the platform's quit flag.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/ApplicationManager.hpp"
#include "app/change_scena.hpp"
#include "app/close.hpp"
#include "start_screen.hpp"

namespace {

// The main scene carries the navigation buttons; going home rebuilds the start screen.
struct Navigation : testing::Test {
  Navigation() {
    screen.open();
    screen.loader().ButtonPLay();
    screen.world.run_frames(20);  // the main scene has replaced the start screen
    // Made after the scene change, so it belongs to the main scene and must vanish with it on the
    // way home.
    eng::SceneObject& menu = screen.world.create_object("Canvas_menu");
    menu.add<fa::close>();
    menu.add<fa::change_scena>();
    menu.add<fa::ApplicationManager>();
    screen.world.step();
  }
  eng::SceneObject& menu() { return *screen.world.find("Canvas_menu"); }
  void expect_fresh_start_screen() {
    // The title and button groups are built inactive and shown only during the first frame.
    screen.world.step();
    // Stops here on failure, since bar() and fill() below need the start screen's objects.
    ASSERT_TRUE(screen.on_start_screen());
    EXPECT_EQ(screen.world.scenes().loaded().size(), 1u);
    EXPECT_FALSE(screen.world.find("Canvas_menu"));
    EXPECT_FALSE(screen.bar().active());
    // The value the scene is built with, not the progress reached by the earlier load.
    EXPECT_FLOAT_EQ(screen.fill(), 0.05f);
    EXPECT_TRUE(screen.world.find("Panel/Groups/Title"));
    EXPECT_TRUE(screen.world.find("Panel/Groups/Buttons"));
  }
  test::StartScreen screen;
};

TEST_F(Navigation, BackHomeShowsTheStartScreenAsAtFirstLaunch) {
  menu().get<fa::close>().back_home();
  expect_fresh_start_screen();
}

TEST_F(Navigation, OpeningTheStartSceneByNameIsTheSameAsGoingHome) {
  menu().get<fa::change_scena>().apri_scena("splash_screen_4a");
  expect_fresh_start_screen();
}

TEST_F(Navigation, ASceneOutsideTheBuildChangesNothing) {
  menu().get<fa::change_scena>().apri_scena("nowhere");
  EXPECT_EQ(screen.world.scenes().active_scene()->name, "fascicolo4a");
  EXPECT_TRUE(screen.world.find("Canvas_menu"));
  EXPECT_TRUE(screen.world.log().contains("'nowhere'"));
}

struct QuitButton {
  const char* name;
  void (*press)(eng::SceneObject&);
};
void PrintTo(const QuitButton& b, std::ostream* os) { *os << b.name; }

class Quitting : public Navigation, public testing::WithParamInterface<QuitButton> {};

TEST_P(Quitting, EveryQuitButtonEndsTheApp) {
  // Checked before the press too, so that the flag can only come from the button.
  EXPECT_FALSE(screen.world.platform().application().quit_requested());
  GetParam().press(menu());
  EXPECT_TRUE(screen.world.platform().application().quit_requested());
}

// The last argument turns each button's name into the test's name, so names must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Buttons, Quitting,
    testing::Values(QuitButton{"close", [](eng::SceneObject& m) { m.get<fa::close>().ClickEsci(); }},
                    QuitButton{"change_scena", [](eng::SceneObject& m) { m.get<fa::change_scena>().ClickEsci(); }},
                    QuitButton{"ApplicationManager",
                               [](eng::SceneObject& m) { m.get<fa::ApplicationManager>().Quit(); }}),
    [](const testing::TestParamInfo<QuitButton>& i) { return std::string(i.param.name); });

}  // namespace
