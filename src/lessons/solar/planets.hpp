#pragma once
// The planet table: planet index 0 the whole solar system, 1 to 8 Mercurio to Nettuno in
// order of distance from the Sun, 9 the Sun. Shared by the menu, the viewer and the
// selector; the wording itself is in planet_texts.cpp.
#include <array>
#include <string>

#include "lessons/solar/planet_texts.hpp"

namespace fa {

enum class Language { italian, english };

constexpr int kSolarSystem = 0;
constexpr int kSun = 9;
constexpr int kPlanetIndexCount = 10;  // 0 … 9

// Where the menu lists the bodies it puts the Sun first.
constexpr std::array<int, 9> kMenuOrder = {9, 1, 2, 3, 4, 5, 6, 7, 8};

// The body of planet index 1 … 9; raises MissingError for any other index.
const PlanetText& planet(int index);

const char* card_description(const PlanetText& p, Language lang);
// The card description with the body's selector rule applied.
std::string selector_description(const PlanetText& p, Language lang);
// The selector's text of planet index 0 … 9; raises MissingError for any other index.
std::string selector_text(int index, Language lang);

}  // namespace fa
