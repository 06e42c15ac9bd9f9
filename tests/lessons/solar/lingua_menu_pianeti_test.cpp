/*
 * Checks the pass that writes the menu's labels once per frame in the language kept by a holder
 * object. Tests change the holder's flag or the visibility of parts of the menu, run a frame and
 * compare label texts; a change has no effect on the texts until that frame has run. The pass
 * writes only to groups that are visible, and when something it needs is missing it logs the
 * reason and leaves the rest of that frame's labels alone.
 */
#include "lessons/solar/lingua_menu_pianeti.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/registry.hpp"
#include "lessons/solar/planets.hpp"
#include "lessons/solar/register_solar.hpp"
#include "planet_menu.hpp"

namespace {

using test::card_text;
using test::card_title;

class LanguagePass : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::register_once<fa::register_solar>(); }

  // Labels other than `except` still show the scene's text.
  void expect_untouched(const std::vector<std::string>& except) {
    // Works because each label starts as "-": any other text means that the pass wrote there. An
    // empty list demands that no label at all was written.
    for (const std::string& p : test::all_labels()) {
      if (std::find(except.begin(), except.end(), p) != except.end()) continue;
      EXPECT_EQ(m.text(p), "-") << p;
    }
  }
  // Only sets the flag, where true stands for Italian. The caller must run a frame before it
  // checks texts.
  void english() { m.holder->lingua_it_pianeti = false; }

  // Has to be declared before the menu, which is built from it; members are initialised in order
  // of declaration.
  test::TestWorld t;
  test::PlanetMenu m{t};
};

TEST_F(LanguagePass, DefaultIsItalianAndWritesExactlyTheMainMenuWhenOnlyItIsShown) {
  t.frames(1);
  auto main = test::main_menu_labels();
  EXPECT_EQ(m.text(main[0]), "I Pianeti");
  EXPECT_EQ(m.text(main[1]), "I Pianeti");
  EXPECT_EQ(m.text(main[2]), "Impostazioni");
  EXPECT_EQ(m.text(main[3]), "Esci");
  expect_untouched(main);
}

TEST_F(LanguagePass, EnglishMainMenu) {
  english();
  t.frames(1);
  auto main = test::main_menu_labels();
  EXPECT_EQ(m.text(main[0]), "The Solar System");
  // The title and the button share one wording in Italian but differ in English, so the two labels
  // cannot be filled from one text.
  EXPECT_EQ(m.text(main[1]), "The Planets");
  EXPECT_EQ(m.text(main[2]), "Settings");
  EXPECT_EQ(m.text(main[3]), "Quit");
}

TEST_F(LanguagePass, GridLabelsInBothLanguages) {
  m.show("Canvas_Pianeti/I Pianeti");
  t.frames(1);
  auto grid = test::grid_labels();
  EXPECT_EQ(m.text(grid.front()), "I Pianeti");
  EXPECT_EQ(m.text(grid[1]), "Sole");
  EXPECT_EQ(m.text(grid[9]), "Nettuno");
  EXPECT_EQ(m.text(grid.back()), "Indietro");
  english();
  t.frames(1);
  EXPECT_EQ(m.text(grid.front()), "The Planets");
  const char* names[] = {"Sun", "Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"};
  // The grid list starts with the window title, so the name at i belongs to label i + 1: "Sun" at
  // 0 goes with grid[1].
  for (int i = 0; i < 9; ++i) EXPECT_EQ(m.text(grid[i + 1]), names[i]);
  EXPECT_EQ(m.text(grid.back()), "Back");
}

TEST_F(LanguagePass, SwitchWhileACardIsOpenRewritesItAtTheNextPass) {
  m.open_card("Terra");
  t.frames(1);
  EXPECT_EQ(m.text(card_title("Terra")), "Terra");
  EXPECT_EQ(m.text(card_text("Terra")), fa::planet(3).card_it);
  english();
  t.frames(1);
  EXPECT_EQ(m.text(card_title("Terra")), "Earth");
  EXPECT_EQ(m.text(card_text("Terra")), fa::planet(3).card_en);
  // Cards that were never shown were never written.
  EXPECT_EQ(m.text(card_text("Marte")), "-");
}

TEST_F(LanguagePass, CardHiddenAtTheSwitchShowsTheNewLanguageWhenItAppears) {
  m.open_card("Terra");
  t.frames(1);
  // Hides only the card and leaves its group open, so the pass keeps running over the grid while
  // it skips this card.
  m.show(test::card_path("Terra"), false);
  english();
  t.frames(2);
  EXPECT_EQ(m.text(card_title("Terra")), "Terra");  // hidden: kept its Italian text
  m.show(test::card_path("Marte"));
  t.frames(1);
  EXPECT_EQ(m.text(card_title("Marte")), "Mars");
  EXPECT_EQ(m.text(card_text("Marte")), fa::planet(4).card_en);
}

TEST_F(LanguagePass, EveryVisibleCardIsWritten) {
  m.show("Canvas_Pianeti/I Pianeti");
  // Opens all nine cards together, more than open_card would, to show that the pass does not stop
  // after the first visible one.
  for (const std::string& k : test::menu_keys()) m.show(test::card_path(k));
  english();
  t.frames(1);
  // Counts by planet index, in which the Sun is 9, while the cards were opened in menu order; the
  // key of each planet ties the two together.
  for (int k = 1; k <= 9; ++k) {
    const fa::PlanetText& p = fa::planet(k);
    EXPECT_EQ(m.text(card_title(p.key)), p.english_name);
    EXPECT_EQ(m.text(card_text(p.key)), p.card_en);
  }
}

// A missing label ends the pass for that frame; what came before it keeps its new text.
// English writes the grid before the main menu, Italian the main menu before the grid.
struct StopCase {
  const char* name;
  bool italian;
  // Whether the main menu has its new text by the time the pass stops inside the grid.
  bool main_written;
};

class PassStopsAtAMissingLabel : public LanguagePass, public ::testing::WithParamInterface<StopCase> {};

TEST_P(PassStopsAtAMissingLabel, ThenStartsAgainNextFrame) {
  m.holder->lingua_it_pianeti = GetParam().italian;
  m.open_card("Sole");
  auto grid = test::grid_labels();
  // Index 0 is the title, 1 Sole, 2 Mercurio, 3 Venere and 4 Terra, so hiding this label puts the
  // stop between Mercurio and Terra.
  const std::string venere = grid[3];
  m.show(venere, false);
  t.frames(1);
  EXPECT_NE(m.text(grid[0]), "-");  // title
  EXPECT_NE(m.text(grid[2]), "-");  // Mercurio, just before the missing one
  EXPECT_EQ(m.text(grid[4]), "-");  // Terra, just after it
  EXPECT_EQ(m.text(grid.back()), "-");
  EXPECT_EQ(m.text(card_title("Sole")), "-");
  EXPECT_EQ(m.text(test::main_menu_labels()[0]) != "-", GetParam().main_written);
  EXPECT_TRUE(t.logged("no active label '" + venere + "'"));

  // The pass carries nothing over from the stopped frame: once the label is back, the next frame
  // writes everything from the start.
  m.show(venere);
  t.frames(1);
  EXPECT_NE(m.text(grid[4]), "-");
  EXPECT_NE(m.text(card_title("Sole")), "-");
  EXPECT_NE(m.text(test::main_menu_labels()[0]), "-");
}

// The generator names each case after its first field, so a failing run reads "English" or
// "Italian" in place of a number. Names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Languages, PassStopsAtAMissingLabel,
                         ::testing::Values(StopCase{"English", false, false}, StopCase{"Italian", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LanguagePass, LabelWithoutATextEndsThePass) {
  t.world.destroy(m.at(test::main_menu_labels()[1]));
  m.at(test::main_menu_labels()[1]);  // the object again, without a text
  t.frames(1);
  EXPECT_EQ(m.text(test::main_menu_labels()[0]), "I Pianeti");
  EXPECT_EQ(m.text(test::main_menu_labels()[2]), "-");
  EXPECT_TRUE(t.logged("Text"));
}

TEST_F(LanguagePass, HiddenHolderWritesNothing) {
  m.open_card("Giove");
  // The search finds only an active holder, so hiding it stops all writing even though the main
  // menu, the grid and a card are visible.
  m.holder->object().set_active(false);
  t.frames(3);
  expect_untouched({});
  EXPECT_TRUE(t.logged("no active 'lingua_sistema_solare'"));
}

TEST_F(LanguagePass, HolderWithoutLanguageEndsAtTheFirstVisibleGroup) {
  t.world.destroy(m.holder->object());
  // The new object has the right name but no language component, so the search by name succeeds
  // and the failure comes when the language is read.
  t.make("lingua_sistema_solare");
  t.frames(1);
  expect_untouched({});
  EXPECT_TRUE(t.logged("no m_lingua_pianeti"));
}

TEST_F(LanguagePass, HolderWithoutLanguageIsFineWhileNoGroupIsShown) {
  t.world.destroy(m.holder->object());
  t.make("lingua_sistema_solare");
  // With the main menu hidden too, no group is left to write. The language is then never asked
  // for, and the log stays empty.
  m.show("Canvas_Pianeti/MainMenu", false);
  t.frames(1);
  EXPECT_TRUE(t.world.log().lines().empty());
}

TEST_F(LanguagePass, GroupReferencesFollowVisibilityEachFrame) {
  m.open_card("Urano");
  t.frames(1);
  auto dump = eng::Registry::global().dump(*m.pass);
  EXPECT_EQ(dump["i_pianeti"], "Canvas_Pianeti/I Pianeti");
  EXPECT_EQ(dump["urano"], "Canvas_Pianeti/I Pianeti/SettingsPanels/Urano");
  EXPECT_TRUE(dump["sole"].is_null());
  m.show("Canvas_Pianeti/I Pianeti", false);
  t.frames(1);
  dump = eng::Registry::global().dump(*m.pass);
  EXPECT_TRUE(dump["i_pianeti"].is_null());
  // The card's own flag is still on here; its reference is null because the parent group is
  // hidden.
  EXPECT_TRUE(dump["urano"].is_null());
  EXPECT_EQ(dump["main"], "Canvas_Pianeti/MainMenu");
}

}  // namespace
