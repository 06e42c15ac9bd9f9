/*
 * Offers scene loading and quitting as operations; the scene name arrives as an argument, so the
 * same operation can open different scenes.
 */
#include "app/change_scena.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void change_scena::apri_scena(std::string name_scena) { world().scenes().load(name_scena); }

void change_scena::ClickEsci() { world().platform().application().quit(); }

void register_change_scena(eng::Registry& r) {
  r.add<change_scena>()
      .operation("apri_scena", &change_scena::apri_scena)
      .operation("ClickEsci", &change_scena::ClickEsci);
}

}  // namespace fa
