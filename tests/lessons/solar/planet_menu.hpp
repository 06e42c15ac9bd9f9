/*
 * Builds the menu scene for the language tests and supplies the label paths by which they read it.
 * The path functions serve both sides: PlanetMenu creates a text at each path from all_labels(),
 * and tests take the paths they check from the same functions, so a renamed object is changed in
 * one place.
 */
#pragma once
// The planet menu as the lesson's scene lays it out: every label under "Canvas_Pianeti"
// (main menu, grid, nine cards, settings window), the language holder and the language
// pass. Every label starts with the text "-", so a test sees which labels a pass wrote.
// The main menu is shown; the grid, its cards and the settings window start hidden.
#include <string>
#include <vector>

#include "engine/components/ui.hpp"
#include "lessons/solar/lingua_menu_pianeti.hpp"
#include "lessons/solar/m_lingua_pianeti.hpp"
#include "support/scene_builder.hpp"

namespace test {

// These keys are object names in the paths as well as planet keys. Their order, Sun first, fixes
// the positions in grid_labels() and differs from the planet index, where the Sun is 9.
inline const std::vector<std::string>& menu_keys() {
  static const std::vector<std::string> keys = {"Sole",  "Mercurio", "Venere", "Terra",  "Marte",
                                                "Giove", "Saturno",  "Urano",  "Nettuno"};
  return keys;
}

inline std::vector<std::string> main_menu_labels() {
  return {"Canvas_Pianeti/MainMenu/Window/SF Title/TitleLabel",
          "Canvas_Pianeti/MainMenu/Window/Pianeti/Background/Label",
          "Canvas_Pianeti/MainMenu/Window/Impostazioni/Background/Label",
          "Canvas_Pianeti/MainMenu/Window/Esci/Background/Label"};
}

// Tests rely on the order: title at 0, the keys at 1 to 9, the Back button at 10. Venere is
// keys[2] and so sits at 3.
inline std::vector<std::string> grid_labels() {
  std::vector<std::string> out = {"Canvas_Pianeti/I Pianeti/SettingsWindow/Title/TitleLabel"};
  for (const std::string& k : menu_keys())
    out.push_back("Canvas_Pianeti/I Pianeti/SettingsWindow/pianeti_windows/Grid/" + k + "/Background/Label");
  out.push_back("Canvas_Pianeti/I Pianeti/SettingsWindow/Back/Background/Label");
  return out;
}

inline std::string card_path(const std::string& key) { return "Canvas_Pianeti/I Pianeti/SettingsPanels/" + key; }
inline std::string card_title(const std::string& key) { return card_path(key) + "/Panel/Title/TitleLabel"; }
inline std::string card_text(const std::string& key) {
  return card_path(key) + "/Panel/Scroll View/Viewport/Content/Text";
}

inline std::vector<std::string> settings_labels() {
  return {"Canvas_Pianeti/Settings/SettingsWindow/Title/TitleLabel",
          "Canvas_Pianeti/Settings/SettingsWindow/Lingua it/Background/Label",
          "Canvas_Pianeti/Settings/SettingsWindow/Lingua en/Background/Label",
          "Canvas_Pianeti/Settings/SettingsWindow/Back/Background/Label"};
}

// Gives 37 paths: 4 of the main menu, 11 of the grid, 18 for the cards' titles and texts, and 4 of
// the settings window.
inline std::vector<std::string> all_labels() {
  std::vector<std::string> out = main_menu_labels();
  for (auto& p : grid_labels()) out.push_back(p);
  for (auto& k : menu_keys()) out.push_back(card_title(k)), out.push_back(card_text(k));
  for (auto& p : settings_labels()) out.push_back(p);
  return out;
}

struct PlanetMenu {
  explicit PlanetMenu(TestWorld& tw) : t(tw) {
    // Creating a label also creates the objects above it on its path, which is why the groups are
    // hidden only after this loop.
    for (const std::string& p : all_labels()) t.path(p).add<eng::Text>().set_text("-");
    t.path("Canvas_Pianeti/I Pianeti").set_active(false);
    t.path("Canvas_Pianeti/Settings").set_active(false);
    for (const std::string& k : menu_keys()) t.path(card_path(k)).set_active(false);
    holder = &t.make("lingua_sistema_solare").add<fa::m_lingua_pianeti>();
    pass = &t.make("pass").add<fa::lingua_menu_pianeti>();
  }
  // A path that does not exist is created, not reported, so a misspelt one passed to show() adds a
  // new object without an error.
  eng::SceneObject& at(const std::string& p) { return t.path(p); }
  std::string text(const std::string& p) { return at(p).get<eng::Text>().text(); }
  void show(const std::string& p, bool on = true) { at(p).set_active(on); }
  // Both steps are needed: a card lies under the grid's group and stays invisible while that group
  // is hidden.
  void open_card(const std::string& key) {
    show("Canvas_Pianeti/I Pianeti");
    show(card_path(key));
  }

  // Only a reference, so the world must outlive this struct.
  TestWorld& t;
  fa::m_lingua_pianeti* holder = nullptr;
  fa::lingua_menu_pianeti* pass = nullptr;
};

}  // namespace test
