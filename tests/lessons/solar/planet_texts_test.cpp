/*
 * Holds the lesson's planet texts against a separate table of expected names, opening words and
 * item counts. The card description is the base: one test checks its form for each body in both
 * languages, and another checks that the selector text is that same card with a fixed addition in
 * front or behind. Further tests cover index limits, the two whole-system texts and the menu
 * order.
 */
#include "lessons/solar/planet_texts.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/error.hpp"
#include "lessons/solar/planets.hpp"

namespace {

using fa::Language;

// One row of expectations. The openings are only the first words of a card, and items is the
// number of bulleted lines that follow the opening text.
struct Body {
  int index;
  const char* key;
  const char* english_name;
  int items;
  const char* italian_opening;
  const char* english_opening;
};

// The planet table as the lesson's booklet fixes it.
const Body kBodies[] = {
    {1, "Mercurio", "Mercury", 4, "Mercurio è il pianeta più vicino al Sole.",
     "Mercury is the closest planet to the Sun."},
    {2, "Venere", "Venus", 3, "Venere è il secondo pianeta del Sistema solare",
     "Venus is the second planet from the Sun."},
    {3, "Terra", "Earth", 3, "La Terra è il terzo pianeta", "Earth is the third planet from the Sun."},
    {4, "Marte", "Mars", 3, "Marte è il quarto pianeta del Sistema Solare", "Mars is the fourth planet from the Sun."},
    {5, "Giove", "Jupiter", 2, "Giove è il quinto pianeta del Sistema Solare",
     "Jupiter is the fifth planet from the Sun"},
    {6, "Saturno", "Saturn", 3, "Saturno è il sesto pianeta del Sistema Solare",
     "Saturn is the sixth planet from the Sun"},
    {7, "Urano", "Uranus", 3, "Urano è il settimo pianeta del Sistema Solare",
     "Uranus is the seventh planet in the solar system from the Sun."},
    {8, "Nettuno", "Neptune", 4, "Nettuno è l’ottavo e più lontano pianeta",
     "Neptune is the eighth planet from the Sun."},
    {9, "Sole", "Sun", 4, "•\tIl Sole è la stella madre del Sistema Solare",
     "The Sun is the star at the centre of the solar system."},
};

// Counts matches that do not overlap, since each search resumes behind the last match. The text
// searched for must not be empty, or the search would never move on.
int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// Characters as a reader counts them (UTF-8 lead bytes).
size_t characters(const std::string& s) {
  size_t n = 0;
  // Bytes of the form 10xxxxxx continue a character and are left out, so "è", stored as C3 A8,
  // counts once.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

bool starts_with(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
bool ends_with(const std::string& s, const std::string& suffix) {
  // The size is compared first because the subtraction would wrap around for a text shorter than
  // the suffix.
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TEST(PlanetTable, NamesByPlanetIndex) {
  for (const Body& b : kBodies) {
    SCOPED_TRACE(b.key);
    EXPECT_STREQ(fa::planet(b.index).key, b.key);
    EXPECT_STREQ(fa::planet(b.index).english_name, b.english_name);
  }
  // The table runs from 1 to 9; index 0 is no planet, although the selector has a text for it.
  EXPECT_THROW(fa::planet(0), eng::MissingError);
  EXPECT_THROW(fa::planet(10), eng::MissingError);
}

TEST(PlanetTable, CardDescriptionsOpenWithTheirWordsAndListTheirItemsOnePerLine) {
  for (const Body& b : kBodies) {
    for (Language lang : {Language::italian, Language::english}) {
      const bool it = lang == Language::italian;
      SCOPED_TRACE(std::string(b.key) + (it ? " it" : " en"));
      const std::string card = fa::card_description(fa::planet(b.index), lang);
      EXPECT_TRUE(starts_with(card, it ? b.italian_opening : b.english_opening)) << card.substr(0, 60);
      // A bullet counts as an item only behind a line feed and before a tab. Mercury has 4 items,
      // so its card is 5 lines long.
      EXPECT_EQ(count(card, "\n•\t"), b.items);
      // Every bullet opens an item: after a line feed, or the Italian Sun's leading one.
      const int leading = (b.index == fa::kSun && it) ? 1 : 0;
      // Counting bare bullets as well catches one in the middle of a line. The Italian Sun has 4
      // items and a leading bullet, which makes 5.
      EXPECT_EQ(count(card, "•"), b.items + leading);
      // As many line feeds as items means that no line break is left over, neither inside an item
      // nor at the end.
      EXPECT_EQ(count(card, "\n"), b.items);
      // The limits are in characters, not bytes, so accented letters and bullets do not make a
      // text count as longer.
      EXPECT_GE(characters(card), 400u);
      EXPECT_LE(characters(card), 900u);
      // Plain text: no markup, no escape sequences, no doubled or trailing blanks.
      EXPECT_EQ(card.find_first_of("<>\\"), std::string::npos);
      EXPECT_EQ(card.find("  "), std::string::npos);
      EXPECT_EQ(card.find(" \n"), std::string::npos);
    }
  }
}

TEST(PlanetTable, SelectorDescriptionsPutABulletAndTabInFrontExceptFourTexts) {
  for (const Body& b : kBodies) {
    for (Language lang : {Language::italian, Language::english}) {
      SCOPED_TRACE(std::string(b.key) + (lang == Language::italian ? " it" : " en"));
      const std::string card = fa::card_description(fa::planet(b.index), lang);
      const std::string selector = fa::selector_text(b.index, lang);
      const std::string key = std::string(b.key) + (lang == Language::italian ? "/it" : "/en");
      std::string expected = "•\t" + card;
      // This card already begins with a bullet and a tab, so another in front would double it.
      if (key == "Sole/it") expected = card;
      if (key == "Saturno/en") expected = "• " + card;
      if (key == "Venere/en") expected = "•\t" + card + "\n";
      if (key == "Marte/en") expected = "•\t" + card + ".";
      EXPECT_EQ(selector, expected);
      // Tests the finished text without regard to how it was put together, so the Italian Sun must
      // also have its bullet and tab, there from the card itself.
      EXPECT_TRUE(starts_with(selector, key == "Saturno/en" ? "• " : "•\t"));
    }
  }
}

TEST(PlanetTable, EnglishMarsCardLacksTheFullStopItsSelectorTextHas) {
  // Pins down why the selector's text for this planet is the card plus a full stop: if the card
  // gained one, the selector text would end in two.
  EXPECT_FALSE(ends_with(fa::planet(4).card_en, "."));
  EXPECT_TRUE(ends_with(fa::selector_text(4, Language::english), "Deimos."));
}

TEST(PlanetTable, WholeSystemSelectorTexts) {
  EXPECT_EQ(fa::selector_text(0, Language::italian), "Seleziona un Pianeta dal menu");
  EXPECT_EQ(fa::selector_text(0, Language::english), "Select");
  // Valid selector indexes are 0 to 9, one more than the planet table has, because 0 stands for
  // the whole system.
  EXPECT_THROW(fa::selector_text(10, Language::italian), eng::MissingError);
  EXPECT_THROW(fa::selector_text(-1, Language::english), eng::MissingError);
}

TEST(PlanetTable, MenuOrderPutsTheSunFirst) {
  std::string names;
  // kMenuOrder holds planet indexes, so the Sun comes first here although its index is 9.
  for (int k : fa::kMenuOrder) names += std::string(fa::planet(k).key) + " ";
  EXPECT_EQ(names, "Sole Mercurio Venere Terra Marte Giove Saturno Urano Nettuno ");
}

}  // namespace
