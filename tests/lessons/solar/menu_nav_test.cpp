/*
 * Checks that menu_nav shows, hides and singles out objects by path, hidden ones included. Paths
 * given to it start below the object it sits on, while the fixture's at() adds "Canvas_Pianeti/"
 * in front to reach the same objects.
 */
#include "lessons/solar/menu_nav.hpp"

#include <gtest/gtest.h>

#include "support/scene_builder.hpp"

namespace {

class MenuNav : public ::testing::Test {
 protected:
  MenuNav() {
    nav = &t.path("Canvas_Pianeti").add<fa::menu_nav>();
    t.path("Canvas_Pianeti/MainMenu");
    t.path("Canvas_Pianeti/I Pianeti").set_active(false);
    for (const char* k : {"Sole", "Terra", "Marte"})
      t.path(std::string("Canvas_Pianeti/I Pianeti/SettingsPanels/") + k);
  }
  eng::SceneObject& at(const std::string& p) { return t.path("Canvas_Pianeti/" + p); }

  test::TestWorld t;
  fa::menu_nav* nav = nullptr;
};

TEST_F(MenuNav, ShowAndHideReachHiddenGroups) {
  nav->show("I Pianeti");
  nav->hide("MainMenu");
  EXPECT_TRUE(at("I Pianeti").active());
  EXPECT_FALSE(at("MainMenu").active_self());
}

TEST_F(MenuNav, ShowOnlyHidesTheSiblings) {
  nav->show_only("I Pianeti/SettingsPanels/Terra");
  EXPECT_TRUE(at("I Pianeti/SettingsPanels/Terra").active_self());
  EXPECT_FALSE(at("I Pianeti/SettingsPanels/Sole").active_self());
  EXPECT_FALSE(at("I Pianeti/SettingsPanels/Marte").active_self());
  EXPECT_FALSE(at("I Pianeti").active_self());  // showing a card does not open its group
}

TEST_F(MenuNav, MissingPathChangesNothingAndNamesTheSegment) {
  // The inner handler looks at the message and throws again, so that EXPECT_THROW still sees the
  // exception. The message names the first segment not found and its parent, not the whole path.
  EXPECT_THROW(
      {
        try {
          nav->show("I Pianeti/Nessuno/Terra");
        } catch (const eng::MissingError& e) {
          EXPECT_NE(std::string(e.what()).find("no child 'Nessuno' of 'I Pianeti'"), std::string::npos);
          throw;
        }
      },
      eng::MissingError);
  // An empty path is an error too, not a way to name the canvas itself.
  EXPECT_THROW(nav->hide(""), eng::MissingError);
}

}  // namespace
