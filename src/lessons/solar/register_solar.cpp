/*
 * Runs the lesson's six register functions on one registry, so the caller needs a single call; a
 * further behaviour needs its include and its line here.
 */
#include "lessons/solar/register_solar.hpp"

#include "engine/core/registry.hpp"
#include "lessons/solar/click_button_s_solare.hpp"
#include "lessons/solar/drop_down.hpp"
#include "lessons/solar/lingua_menu_pianeti.hpp"
#include "lessons/solar/m_lingua_pianeti.hpp"
#include "lessons/solar/menu_nav.hpp"
#include "lessons/solar/rotation.hpp"

namespace fa {

void register_solar(eng::Registry& r) {
  register_m_lingua_pianeti(r);
  register_lingua_menu_pianeti(r);
  register_click_button_s_solare(r);
  register_rotation(r);
  register_drop_down(r);
  register_menu_nav(r);
}

}  // namespace fa
