/*
 * Writes the settings window's labels from one table of paths and wordings, then stores the
 * matching language in the flag. Both operations share the same writer and differ in the one
 * boolean they pass and store. Labels are written in table order and each is looked up anew, so
 * nothing here depends on when the window was built. Since a lookup works on active objects, the
 * window has to be showing when an operation runs.
 */
#include "lessons/solar/m_lingua_pianeti.hpp"

#include <array>

#include "engine/components/ui.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "lessons/solar/menu_label.hpp"

namespace fa {

namespace {

// One label with both wordings. The path starts at the canvas because menu_label() searches the
// whole world rather than below this behaviour's object.
struct SettingsLabel {
  const char* path;
  const char* italian;
  const char* english;
};

// "Setting" is singular here, unlike the main menu's "Settings" button.
constexpr std::array<SettingsLabel, 4> kSettingsLabels = {{
    {"Canvas_Pianeti/Settings/SettingsWindow/Title/TitleLabel", "Impostazioni", "Setting"},
    {"Canvas_Pianeti/Settings/SettingsWindow/Lingua it/Background/Label", "Italiano", "Italian"},
    {"Canvas_Pianeti/Settings/SettingsWindow/Lingua en/Background/Label", "Inglese", "English"},
    {"Canvas_Pianeti/Settings/SettingsWindow/Back/Background/Label", "Indietro", "Back"},
}};

// A missing label ends the operation before the language changes.
void write_settings(eng::World& world, bool italian) {
  // An error part way leaves the earlier labels rewritten: if the third path is missing, the first
  // two already show the new language while the flag still holds the old one.
  for (const SettingsLabel& l : kSettingsLabels) menu_label(world, l.path).set_text(italian ? l.italian : l.english);
}

}  // namespace

void m_lingua_pianeti::lingua_ita() {
  // The labels come before the flag. Swapped, a missing label would leave the flag changed, and
  // the language pass would write the rest of the menu in a language the settings window does not
  // show.
  write_settings(world(), true);
  lingua_it_pianeti = true;
}

void m_lingua_pianeti::lingua_Eng() {
  write_settings(world(), false);
  lingua_it_pianeti = false;
}

// The quoted names are plain strings, so renaming a member in C++ does not rename what is
// registered here.
void register_m_lingua_pianeti(eng::Registry& r) {
  r.add<m_lingua_pianeti>()
      .field("lingua_it_pianeti", &m_lingua_pianeti::lingua_it_pianeti)
      .operation("lingua_ita", &m_lingua_pianeti::lingua_ita)
      .operation("lingua_Eng", &m_lingua_pianeti::lingua_Eng);
}

}  // namespace fa
