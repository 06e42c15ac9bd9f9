/*
 * Looks up bodies in the planet table and builds the texts shown for them. selector_text is the
 * widest entry point: it answers index 0 from two fixed strings and sends other indices through
 * planet() to selector_description, which wraps the result of card_description in the body's rule.
 * Card texts are pointers into the constant table, while selector texts are new strings owned by
 * the caller.
 */
#include "lessons/solar/planets.hpp"

#include "engine/core/error.hpp"

namespace fa {

const PlanetText& planet(int index) {
  // Index 0 is refused as well, since the whole system has no table entry. The check has to come
  // first because operator[] on the array does no bounds check of its own.
  if (index < 1 || index > kSun) eng::missing("planet index " + std::to_string(index) + " (bodies are 1 to 9)");
  // The table starts at Mercurio, so index 1 is element 0 and index 9, the Sun, is element 8. The
  // reference is to static data and needs no owner.
  return kPlanetTexts[static_cast<size_t>(index - 1)];
}

const char* card_description(const PlanetText& p, Language lang) {
  return lang == Language::italian ? p.card_it : p.card_en;
}

std::string selector_description(const PlanetText& p, Language lang) {
  // Uses the same language test as card_description, so the rule and the text it wraps belong to
  // the same language.
  const SelectorRule& rule = lang == Language::italian ? p.selector_it : p.selector_en;
  // The first operand is made a std::string because two C strings cannot be joined with +. For
  // Venus in English this gives a bullet, a tab, the card text and one line feed.
  return std::string(rule.front) + card_description(p, lang) + rule.end;
}

std::string selector_text(int index, Language lang) {
  // Must be handled before planet() is called, which raises an error for index 0.
  if (index == kSolarSystem) return lang == Language::italian ? kSystemSelectorIt : kSystemSelectorEn;
  return selector_description(planet(index), lang);
}

}  // namespace fa
