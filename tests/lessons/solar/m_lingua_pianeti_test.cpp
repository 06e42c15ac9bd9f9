/*
 * Checks that lingua_Eng and lingua_ita write the four settings labels immediately, without a
 * frame, and then set the flag that the per-frame pass reads for the main menu. The fixture shows
 * the settings window first because a hidden label counts as missing and stops the call.
 */
#include "lessons/solar/m_lingua_pianeti.hpp"

#include <gtest/gtest.h>

#include "planet_menu.hpp"

namespace {

class MenuLanguage : public ::testing::Test {
 protected:
  MenuLanguage() { m.show("Canvas_Pianeti/Settings"); }
  // Positions follow settings_labels: title, Italian button, English button, back.
  std::string setting(int i) { return m.text(test::settings_labels()[i]); }

  test::TestWorld t;
  test::PlanetMenu m{t};
};

TEST_F(MenuLanguage, EnglishWritesTheSettingsWindowAndSwitches) {
  m.holder->lingua_Eng();
  EXPECT_FALSE(m.holder->lingua_it_pianeti);
  EXPECT_EQ(setting(0), "Setting");  // singular, unlike the main menu's "Settings"
  EXPECT_EQ(setting(1), "Italian");
  EXPECT_EQ(setting(2), "English");
  EXPECT_EQ(setting(3), "Back");
}

TEST_F(MenuLanguage, ItalianWritesTheSettingsWindowAndSwitches) {
  // Italian is the default, so the test starts from English to make the switch visible.
  m.holder->lingua_it_pianeti = false;
  m.holder->lingua_ita();
  EXPECT_TRUE(m.holder->lingua_it_pianeti);
  EXPECT_EQ(setting(0), "Impostazioni");
  EXPECT_EQ(setting(1), "Italiano");
  EXPECT_EQ(setting(2), "Inglese");
  EXPECT_EQ(setting(3), "Indietro");
}

TEST_F(MenuLanguage, TheSettingsTitleSaysSettingWhileTheMainMenuSaysSettings) {
  m.holder->lingua_Eng();
  t.frames(1);
  EXPECT_EQ(setting(0), "Setting");
  EXPECT_EQ(m.text(test::main_menu_labels()[2]), "Settings");
}

TEST_F(MenuLanguage, PassNeverWritesTheSettingsWindow) {
  t.frames(2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(setting(i), "-");
}

TEST_F(MenuLanguage, MissingLabelLeavesTheLanguageUnchanged) {
  m.show(test::settings_labels()[2], false);  // "Lingua en"
  // guarded contains the failure of the call, so the test can go on and look at the half-written
  // window.
  m.holder->object().world().guarded(m.holder, "test", [&] { m.holder->lingua_Eng(); });
  EXPECT_TRUE(m.holder->lingua_it_pianeti);
  EXPECT_EQ(setting(0), "Setting");  // written before the missing one
  EXPECT_EQ(setting(1), "Italian");
  EXPECT_EQ(setting(3), "-");
  // The flag was never changed, so the pass still writes the main menu in Italian.
  t.frames(1);
  EXPECT_EQ(m.text(test::main_menu_labels()[0]), "I Pianeti");
}

}  // namespace
