#pragma once
// The planet table's wording: names and card descriptions in Italian and English, and how
// each selector description is made from its card description. The data lives in
// planet_texts.cpp alone, so the texts can be corrected in one place; it depends on the
// standard library only, which lets the narration script build it on its own.
#include <array>

namespace fa {

// The selector description is `front` + card description + `end`.
struct SelectorRule {
  const char* front = "•\t";
  const char* end = "";
};

struct PlanetText {
  const char* key;  // the Italian name, also the name of the body's menu objects
  const char* english_name;
  const char* card_it;  // opening sentence(s), then one "\n•\t" per item
  const char* card_en;
  SelectorRule selector_it;
  SelectorRule selector_en;
};

// Bodies by planet index: element i - 1 is planet index i (1 Mercurio … 8 Nettuno, 9 Sole).
extern const std::array<PlanetText, 9> kPlanetTexts;

// Selector texts of planet index 0, the whole solar system.
extern const char* const kSystemSelectorIt;
extern const char* const kSystemSelectorEn;

}  // namespace fa
