/*
 * Puts a drop_down selector into a small scene and checks what is visible, written and playing
 * after each choice. The fixture builds the scene, assigns the selector's fields and runs one
 * frame, after which the list is filled and the listeners are attached. Tests then act through the
 * dropdown value, a button click or a direct call, and read the result from active flags, the
 * label, the audio sources or a registry dump. Dropdown value, child index in the three groups and
 * planet index are the same number, with 0 for the whole system.
 */
#include "lessons/solar/drop_down.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/audio_source.hpp"
#include "engine/core/registry.hpp"
#include "lessons/solar/planets.hpp"
#include "lessons/solar/register_solar.hpp"
#include "support/scene_builder.hpp"

namespace {

using fa::Language;

// The selector page: a dropdown, ten models, ten narrations per language, the description
// panel and the two language buttons.
class Selector : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::register_once<fa::register_solar>(); }

  // The selector's fields have to be set before the frame at the end, because start-up fills the
  // list through myDropdown.
  Selector() {
    dropdown = &t.make("Dropdown").add<eng::Dropdown>();
    models = &group("Pianeti", false);
    italian = &group("speack_ita", true);
    english = &group("speack_eng", true);
    ita = &t.make("ita").add<eng::Button>();
    eng = &t.make("eng").add<eng::Button>();
    panel = &t.make("Descrizione_pianeta", nullptr, false);
    label = &t.make("Testo", &t.make("Sfondo", panel)).add<eng::Text>();
    label->set_text("scene text");
    selector = &t.make("selector").add<fa::drop_down>();
    selector->myDropdown = dropdown;
    selector->pianeta = models;
    selector->speack_ita = italian;
    selector->speack_eng = english;
    selector->ita = ita;
    selector->eng = eng;
    selector->Descrizione_pianeta = panel;
    t.frames(1);
  }
  // Makes ten children named "<name> 0" to "<name> 9" with only child 0 active, so before any
  // choice each group already shows its entry 0.
  eng::SceneObject& group(const std::string& name, bool narration) {
    eng::SceneObject& g = t.make(name);
    for (int i = 0; i < 10; ++i) {
      eng::SceneObject& c = t.make(name + " " + std::to_string(i), &g, i == 0);
      if (narration) c.add<eng::AudioSource>().play_on_start = true;
    }
    return g;
  }
  // Reads each child's own flag, not its visibility through its parents. The indexes come out in
  // ascending order, so a result of {9} proves both that child 9 is on and that the other nine are
  // off.
  static std::vector<int> shown(const eng::SceneObject* g) {
    std::vector<int> out;
    for (long i = 0; i < g->child_count(); ++i)
      if (g->child(i).active_self()) out.push_back(static_cast<int>(i));
    return out;
  }
  eng::AudioSource& narration(eng::SceneObject* g, int i) { return g->child(i).get<eng::AudioSource>(); }
  void choose(int v) { dropdown->set_value(v); }
  eng::Json dump() { return eng::Registry::global().dump(*selector); }

  // The pointers below refer to objects that live in this world. A test that destroys one of those
  // objects must not use its pointer afterwards.
  test::TestWorld t;
  eng::Dropdown* dropdown = nullptr;
  eng::SceneObject *models = nullptr, *italian = nullptr, *english = nullptr, *panel = nullptr;
  eng::Button *ita = nullptr, *eng = nullptr;
  eng::Text* label = nullptr;
  fa::drop_down* selector = nullptr;
};

TEST_F(Selector, StartUpFillsTheListAndShowsNothingYet) {
  EXPECT_EQ(dropdown->options(), (std::vector<std::string>{"Sistema Solare-Menu", "Mercurio", "Venere", "Terra",
                                                           "Marte", "Giove", "Saturno", "Urano", "Nettuno", "Sole"}));
  // Model 0 is on because group() made it so, and the label keeps its scene text: filling the list
  // does not bring up a description.
  EXPECT_EQ(shown(models), std::vector<int>{0});
  EXPECT_FALSE(panel->active_self());
  EXPECT_EQ(label->text(), "scene text");
  EXPECT_EQ(dump()["lingua"], 0);
  EXPECT_EQ(dump()["message"], "");
}

TEST_F(Selector, PopulateListReplacesEarlierEntries) {
  // One old entry plus ten new ones would give eleven if populatelist appended; a size of ten with
  // the menu title at index 0 shows that it replaces.
  dropdown->set_options({"vecchia voce"});
  selector->populatelist();
  EXPECT_EQ(dropdown->options().size(), 10u);
  EXPECT_EQ(dropdown->options()[0], "Sistema Solare-Menu");
}

TEST_F(Selector, ChoosingShowsModelNarrationAndDescription) {
  choose(9);
  EXPECT_EQ(shown(models), std::vector<int>{9});
  EXPECT_EQ(shown(italian), std::vector<int>{9});
  EXPECT_TRUE(shown(english).empty());
  EXPECT_TRUE(panel->active_self());
  EXPECT_EQ(label->text(), fa::planet(fa::kSun).card_it);  // the Italian Sun needs no extra bullet
  // Both texts are stored on a choice, whichever language is on display.
  EXPECT_EQ(dump()["message"], fa::selector_text(9, Language::italian));
  EXPECT_EQ(dump()["mess_eng"], fa::selector_text(9, Language::english));
  EXPECT_TRUE(narration(italian, 9).playing());
}

TEST_F(Selector, WholeSystemEntryInBothLanguages) {
  // Entry 0 is already visible at start-up, so moving to 4 first makes the later check prove that
  // choosing 0 turns it back on.
  choose(4);
  choose(0);
  EXPECT_EQ(shown(models), std::vector<int>{0});
  EXPECT_EQ(shown(italian), std::vector<int>{0});
  EXPECT_EQ(label->text(), "Seleziona un Pianeta dal menu");
  eng->click();
  EXPECT_EQ(shown(english), std::vector<int>{0});
  EXPECT_TRUE(shown(italian).empty());
  EXPECT_EQ(label->text(), "Select");
}

TEST_F(Selector, EnglishButtonKeepsTheModelAndSwapsNarrationAndText) {
  choose(3);
  // The click shows the current dropdown value again in the other language: entry 3 stays chosen,
  // and only the narration group and the text change.
  eng->click();
  EXPECT_EQ(dump()["lingua"], 1);
  EXPECT_EQ(shown(models), std::vector<int>{3});
  EXPECT_TRUE(shown(italian).empty());
  EXPECT_EQ(shown(english), std::vector<int>{3});
  EXPECT_EQ(label->text(), "•\t" + std::string(fa::planet(3).card_en));
  EXPECT_EQ(dropdown->options()[3], "Terra");  // the list is never translated
  ita->click();
  EXPECT_EQ(dump()["lingua"], 0);
  EXPECT_EQ(shown(italian), std::vector<int>{3});
  EXPECT_EQ(label->text(), "•\t" + std::string(fa::planet(3).card_it));
}

TEST_F(Selector, SameLanguageAgainShowsTheSameAndRestartsTheNarration) {
  choose(2);
  // The choice has already had its effect on the play count, so the count is taken here and the
  // click must add exactly one.
  int plays = narration(italian, 2).plays();
  ita->click();
  EXPECT_EQ(shown(models), std::vector<int>{2});
  EXPECT_EQ(shown(italian), std::vector<int>{2});
  EXPECT_EQ(label->text(), fa::selector_text(2, Language::italian));
  EXPECT_EQ(narration(italian, 2).plays(), plays + 1);
}

TEST_F(Selector, EnglishSaturnBeginsWithBulletAndSpace) {
  eng->click();
  choose(6);
  // With a start position of 0, rfind can match only at the very beginning, so a result of 0 means
  // that the text has this prefix.
  EXPECT_EQ(label->text().rfind("• Saturn is the sixth planet", 0), 0u);
}

// Audio_off and Audio_on act on the chosen index in both language groups at once. The flag stays
// with the audio source, so narration 4 is still muted after a visit to 5, while 5 was never
// touched.
TEST_F(Selector, MuteFlagsBelongToEachNarration) {
  choose(4);
  selector->Audio_off();
  EXPECT_TRUE(narration(italian, 4).mute);
  EXPECT_TRUE(narration(english, 4).mute);
  choose(5);
  EXPECT_FALSE(narration(italian, 5).mute);
  EXPECT_FALSE(narration(english, 5).mute);
  choose(4);
  EXPECT_TRUE(narration(italian, 4).mute);
  EXPECT_TRUE(narration(english, 4).mute);
  selector->Audio_on();
  EXPECT_FALSE(narration(italian, 4).mute);
  EXPECT_FALSE(narration(english, 4).mute);
}

TEST_F(Selector, MuteStopsAtANarrationWithoutAudio) {
  choose(7);
  // Indexes 7 to 9 of the Italian group become objects without an audio source.
  for (int i = 0; i < 3; ++i) t.world.destroy(italian->child(7));
  // The new objects go to the end of the group, which after three removals at index 7 holds seven
  // children, so they take indexes 7, 8 and 9.
  for (int i = 0; i < 3; ++i) t.make("senza audio", italian);
  // The call fails at Italian narration 7, which has no audio source; guarded keeps that failure
  // from ending the test. English narration 7 stays unmuted because its turn would have come
  // later.
  t.world.guarded(selector, "test", [&] { selector->Audio_off(); });
  EXPECT_FALSE(narration(english, 7).mute);
}

// Empty groups after the choice show the order of the handler: it hides everything first, then
// needs the panel, and shows the new model and narration only after that.
TEST_F(Selector, MissingPanelEndsTheHandlerAfterHidingEverything) {
  choose(8);
  t.world.destroy(*panel);
  choose(1);
  EXPECT_TRUE(shown(models).empty());
  EXPECT_TRUE(shown(italian).empty());
  EXPECT_TRUE(t.logged("destroyed"));
}

TEST_F(Selector, ShortGroupEndsTheHandlerAtTheMissingChild) {
  choose(2);
  t.world.destroy(english->child(9));
  choose(5);
  // Hiding stopped at index 9 of the English group, before anything was shown.
  EXPECT_TRUE(shown(models).empty());
  // The label still holds the text of entry 2, since the handler ended before it wrote the one for
  // entry 5.
  EXPECT_EQ(label->text(), fa::selector_text(2, Language::italian));
  EXPECT_TRUE(t.logged("child 9 of 'speack_eng'"));
}

TEST_F(Selector, DestructionRemovesTheDropdownListenersOnly) {
  // The count of 1 before the destruction shows that there was a listener to remove; without it
  // the 0 below would prove nothing.
  EXPECT_EQ(dropdown->on_value_changed.added_count(), 1u);
  t.world.destroy(selector->object());
  EXPECT_EQ(dropdown->on_value_changed.added_count(), 0u);
  EXPECT_EQ(ita->on_click.added_count(), 1u);
  eng->click();  // the listener outlives the selector and does nothing
  EXPECT_TRUE(t.world.log().lines().empty());
}

}  // namespace
