/*
 * Offers quitting and a return to one fixed scene, whose name here must match the scene's own
 * name.
 */
#include "app/close.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void close::back_home() { world().scenes().load("splash_screen_4a"); }

void close::ClickEsci() { world().platform().application().quit(); }

void register_close(eng::Registry& r) {
  r.add<close>().operation("back_home", &close::back_home).operation("ClickEsci", &close::ClickEsci);
}

}  // namespace fa
