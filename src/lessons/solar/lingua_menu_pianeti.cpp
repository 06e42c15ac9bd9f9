/*
 * Rewrites the planet menu's labels in the current language by a table-driven pass. Each frame
 * finds the menu's groups again, reads the language from its holder and picks one of two step
 * tables, each pairing a group with the writer for that language. `run` walks the table and calls
 * the writers of the groups that were found; they all end in `write`, which compares each label
 * with the wanted text and sets it only if it differs. The paths and texts come from one constant
 * structure, built on first use and indexed by planet where cards are concerned.
 */
#include "lessons/solar/lingua_menu_pianeti.hpp"

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/components/ui.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "lessons/solar/m_lingua_pianeti.hpp"
#include "lessons/solar/menu_label.hpp"

namespace fa {

namespace {

constexpr const char* kMainPath = "Canvas_Pianeti/MainMenu";
constexpr const char* kGridPath = "Canvas_Pianeti/I Pianeti";
const std::string kCardsPath = "Canvas_Pianeti/I Pianeti/SettingsPanels/";
const std::string kGridButtonsPath = "Canvas_Pianeti/I Pianeti/SettingsWindow/pianeti_windows/Grid/";

// Texts are kept in the labels' own 16-bit form, converted once.
struct Label {
  Label(std::string p, const std::string& it, const std::string& en)
      : path(std::move(p)), italian(eng::utf8_to_units(it)), english(eng::utf8_to_units(en)) {}
  std::string path;
  std::u16string italian;
  std::u16string english;
};
using Group = std::vector<Label>;

// The menu's labels, in the order each writer sets them. Built once: they are constant
// data made from the planet table, not state of the pass.
struct MenuLabels {
  std::array<std::string, kPlanetIndexCount> card_paths;  // by planet index; 0 unused
  Group main, grid;
  std::array<Group, kPlanetIndexCount> cards;
};

// Paths here must match the scene's object names exactly, since labels are found by path alone.
// The grid group gets its title first, then one button per entry of kMenuOrder, then the back
// button; a missing label stops the ones after it from being written.
MenuLabels build_labels() {
  MenuLabels m;
  m.main = {{"Canvas_Pianeti/MainMenu/Window/SF Title/TitleLabel", "I Pianeti", "The Solar System"},
            {"Canvas_Pianeti/MainMenu/Window/Pianeti/Background/Label", "I Pianeti", "The Planets"},
            {"Canvas_Pianeti/MainMenu/Window/Impostazioni/Background/Label", "Impostazioni", "Settings"},
            {"Canvas_Pianeti/MainMenu/Window/Esci/Background/Label", "Esci", "Quit"}};
  m.grid.push_back({"Canvas_Pianeti/I Pianeti/SettingsWindow/Title/TitleLabel", "I Pianeti", "The Planets"});
  for (int k : kMenuOrder) {
    const PlanetText& p = planet(k);
    // The planet's key serves twice, as an object name in the path and as the Italian text, so
    // changing it changes both.
    m.grid.push_back({kGridButtonsPath + p.key + "/Background/Label", p.key, p.english_name});
    // Indexed by planet, not by position in the menu: `k` is the value taken from kMenuOrder, and
    // write_card uses the same index.
    m.card_paths[k] = kCardsPath + p.key;
    m.cards[k] = {{m.card_paths[k] + "/Panel/Title/TitleLabel", p.key, p.english_name},
                  {m.card_paths[k] + "/Panel/Scroll View/Viewport/Content/Text", p.card_it, p.card_en}};
  }
  m.grid.push_back({"Canvas_Pianeti/I Pianeti/SettingsWindow/Back/Background/Label", "Indietro", "Back"});
  return m;
}

const MenuLabels& labels() {
  // A local static is built at the first call, so the planet table is not read during the start-up
  // initialisation of globals, whose order across source files is not fixed.
  static const MenuLabels m = build_labels();
  return m;
}

bool same_units(const std::u16string& a, const std::u16string& b) {
  // The size test comes first, so memcmp cannot read past the shorter text. "Indietro" and "Back"
  // differ already by size, 8 units against 4; "Esci" and "Quit" both have 4, so their 8 bytes are
  // compared.
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

// A label that already shows its text is left as it is: rewriting it would change nothing,
// and skipping it keeps the every-frame pass cheap.
void write(eng::World& world, const Group& group, Language lang) {
  for (const Label& l : group) {
    // Raises an error if the label is missing or hidden, even inside a visible group, and so ends
    // the whole pass, not just this group.
    eng::Text& text = menu_label(world, l.path);
    const std::u16string& wanted = lang == Language::italian ? l.italian : l.english;
    if (!same_units(text.units(), wanted)) text.set_units(wanted);
  }
}

// Planet indexes for the card writers below. They must agree with the indexes in kMenuOrder, under
// which the cards are stored.
constexpr int kMercurio = 1, kVenere = 2, kTerra = 3, kMarte = 4, kGiove = 5, kSaturno = 6, kUrano = 7, kNettuno = 8;

}  // namespace

void lingua_menu_pianeti::per_frame() {
  // Must come before `run`, which decides by these references alone which groups to write.
  look_up_groups();
  eng::SceneObject* holder = world().find("lingua_sistema_solare").get();
  if (!holder) eng::missing("no active 'lingua_sistema_solare'");
  const m_lingua_pianeti* language = holder->find<m_lingua_pianeti>();

  using S = lingua_menu_pianeti;
  // The order of the steps shows only when a label is missing: the groups before it are already
  // written and those after it wait. English starts with the grid, Italian with the main menu.
  static constexpr Step kEnglish[] = {
      {&S::i_pianeti, &S::Solar_en},     {&S::main, &S::lang_main},     {&S::sole, &S::text_sole},
      {&S::mercurio, &S::text_mercurio}, {&S::venere, &S::text_venere}, {&S::terra, &S::text_terra},
      {&S::marte, &S::text_marte},       {&S::giove, &S::text_giove},   {&S::saturno, &S::text_saturno},
      {&S::nettuno, &S::text_nettuno},   {&S::urano, &S::text_urano}};
  static constexpr Step kItalian[] = {
      {&S::main, &S::lang_main_ita},    {&S::i_pianeti, &S::Solar_it}, {&S::sole, &S::sole_ita},
      {&S::mercurio, &S::mercurio_ita}, {&S::venere, &S::venere_ita},  {&S::marte, &S::marte_ita},
      {&S::terra, &S::terra_ita},       {&S::giove, &S::giove_ita},    {&S::saturno, &S::saturno_ita},
      {&S::nettuno, &S::nettuno_ita},   {&S::urano, &S::urano_ita}};
  // With no language behaviour the Italian table is taken only for its groups: `run` raises the
  // error before calling a writer. If every group is hidden, the frame passes without an error.
  if (!language || language->lingua_it_pianeti)
    run(kItalian, std::size(kItalian), language);
  else
    run(kEnglish, std::size(kEnglish), language);
}

void lingua_menu_pianeti::look_up_groups() {
  // Runs parallel to kMenuOrder: entry i here must be the member for planet kMenuOrder[i], or a
  // card's visibility would decide the writing of another card. Adding a planet means extending
  // both, along with the two step tables.
  static constexpr GroupRef kCards[] = {
      &lingua_menu_pianeti::sole,    &lingua_menu_pianeti::mercurio, &lingua_menu_pianeti::venere,
      &lingua_menu_pianeti::terra,   &lingua_menu_pianeti::marte,    &lingua_menu_pianeti::giove,
      &lingua_menu_pianeti::saturno, &lingua_menu_pianeti::urano,    &lingua_menu_pianeti::nettuno};
  i_pianeti = world().find(kGridPath);
  main = world().find(kMainPath);
  for (size_t i = 0; i < kMenuOrder.size(); ++i) this->*kCards[i] = world().find(labels().card_paths[kMenuOrder[i]]);
}

// Without a language behaviour on the holder the language is unknown, so the pass ends at
// the first group it would write.
void lingua_menu_pianeti::run(const Step* steps, size_t count, const m_lingua_pianeti* language) {
  for (size_t i = 0; i < count; ++i) {
    // An empty reference means the group is not visible, so its labels could not be found either
    // and writing them would end the pass.
    if (!(this->*steps[i].group)) continue;
    if (!language) eng::missing("no m_lingua_pianeti on 'lingua_sistema_solare'");
    (this->*steps[i].writer)();
  }
}

// Takes a planet index from 1 to 9; nothing is stored for index 0.
void lingua_menu_pianeti::write_card(int planet_index, Language lang) {
  write(world(), labels().cards[planet_index], lang);
}

// The writers take no arguments so that they all fit the one pointer type kept in a step; the
// group and the language are fixed in each body.
void lingua_menu_pianeti::lang_main() { write(world(), labels().main, Language::english); }
void lingua_menu_pianeti::lang_main_ita() { write(world(), labels().main, Language::italian); }
void lingua_menu_pianeti::Solar_en() { write(world(), labels().grid, Language::english); }
void lingua_menu_pianeti::Solar_it() { write(world(), labels().grid, Language::italian); }
void lingua_menu_pianeti::text_sole() { write_card(kSun, Language::english); }
void lingua_menu_pianeti::sole_ita() { write_card(kSun, Language::italian); }
void lingua_menu_pianeti::text_mercurio() { write_card(kMercurio, Language::english); }
void lingua_menu_pianeti::mercurio_ita() { write_card(kMercurio, Language::italian); }
void lingua_menu_pianeti::text_venere() { write_card(kVenere, Language::english); }
void lingua_menu_pianeti::venere_ita() { write_card(kVenere, Language::italian); }
void lingua_menu_pianeti::text_terra() { write_card(kTerra, Language::english); }
void lingua_menu_pianeti::terra_ita() { write_card(kTerra, Language::italian); }
void lingua_menu_pianeti::text_marte() { write_card(kMarte, Language::english); }
void lingua_menu_pianeti::marte_ita() { write_card(kMarte, Language::italian); }
void lingua_menu_pianeti::text_giove() { write_card(kGiove, Language::english); }
void lingua_menu_pianeti::giove_ita() { write_card(kGiove, Language::italian); }
void lingua_menu_pianeti::text_saturno() { write_card(kSaturno, Language::english); }
void lingua_menu_pianeti::saturno_ita() { write_card(kSaturno, Language::italian); }
void lingua_menu_pianeti::text_urano() { write_card(kUrano, Language::english); }
void lingua_menu_pianeti::urano_ita() { write_card(kUrano, Language::italian); }
void lingua_menu_pianeti::text_nettuno() { write_card(kNettuno, Language::english); }
void lingua_menu_pianeti::nettuno_ita() { write_card(kNettuno, Language::italian); }

void register_lingua_menu_pianeti(eng::Registry& r) {
  using S = lingua_menu_pianeti;
  // The group references are registered as state and no writer as an operation, so the writers run
  // from the frame pass and not from buttons bound through the registry.
  r.add<S>()
      .state("main", &S::main)
      .state("i_pianeti", &S::i_pianeti)
      .state("sole", &S::sole)
      .state("mercurio", &S::mercurio)
      .state("venere", &S::venere)
      .state("terra", &S::terra)
      .state("marte", &S::marte)
      .state("giove", &S::giove)
      .state("saturno", &S::saturno)
      .state("urano", &S::urano)
      .state("nettuno", &S::nettuno);
}

}  // namespace fa
