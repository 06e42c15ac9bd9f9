// Writes the planet selector's narration texts, one file per planet index and language
// (it_00.txt ... en_09.txt), from the lesson's own table: scripts/make-narrations speaks them.
#include <cstdio>
#include <fstream>
#include <string>

#include "lessons/solar/planets.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: narration_texts OUTDIR\n");
    return 2;
  }
  for (int lang = 0; lang < 2; ++lang)
    for (int i = 0; i < fa::kPlanetIndexCount; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "%s_%02d.txt", lang == 0 ? "it" : "en", i);
      std::ofstream out(std::string(argv[1]) + "/" + name, std::ios::binary);
      out << fa::selector_text(i, lang == 0 ? fa::Language::italian : fa::Language::english);
      if (!out) {
        std::fprintf(stderr, "narration_texts: cannot write %s/%s\n", argv[1], name);
        return 1;
      }
    }
  return 0;
}
