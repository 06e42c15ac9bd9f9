/*
 * The planet buttons share one path: show_only() lets spegni_sistema_solare() find "big_pianeti"
 * afresh and hide its models, then activates the one asked for. The number passed along is a child
 * index, so the order of the children in the scene must agree with the planet indexes.
 */
#include "lessons/solar/click_button_s_solare.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "lessons/solar/planets.hpp"

namespace fa {

void click_button_s_solare::start_up() { big_pianeti = world().find("big_pianeti"); }

// Hidden or missing "big_pianeti" ends the operation before anything changes; with fewer
// than ten models it ends at the first missing one, after hiding those that exist.
void click_button_s_solare::spegni_sistema_solare() {
  // The new search replaces the reference from start_up(), so an object hidden since then is
  // noticed here.
  big_pianeti = world().find("big_pianeti");
  // The loop below dereferences the reference, so execution must not go on while it is empty.
  if (!big_pianeti) eng::missing("no active 'big_pianeti'");
  for (int i = 0; i < kPlanetIndexCount; ++i) big_pianeti->child(i).set_active(false);
}

void click_button_s_solare::show_only(int planet_index) {
  spegni_sistema_solare();
  // The hiding loop covers this model too, so activation has to come second. It uses the reference
  // that the call above has just renewed.
  big_pianeti->child(planet_index).set_active(true);
}

void click_button_s_solare::sole_click() { show_only(kSun); }
void click_button_s_solare::mercurio_click() { show_only(1); }
void click_button_s_solare::venere_click() { show_only(2); }
void click_button_s_solare::terra_click() { show_only(3); }
void click_button_s_solare::marte_click() { show_only(4); }
void click_button_s_solare::giove_click() { show_only(5); }
void click_button_s_solare::saturno_click() { show_only(6); }
void click_button_s_solare::urano_click() { show_only(7); }
void click_button_s_solare::nettuno_click() { show_only(8); }
// The whole system is a model of its own, child 0; this does not switch the separate planet models
// back on.
void click_button_s_solare::riattiva_sistema_solare() { show_only(kSolarSystem); }

void click_button_s_solare::TaskOnClick() { world().platform().application().quit(); }

void register_click_button_s_solare(eng::Registry& r) {
  using S = click_button_s_solare;
  r.add<S>()
      .state("big_pianeti", &S::big_pianeti)
      .operation("spegni_sistema_solare", &S::spegni_sistema_solare)
      .operation("sole_click", &S::sole_click)
      .operation("mercurio_click", &S::mercurio_click)
      .operation("venere_click", &S::venere_click)
      .operation("terra_click", &S::terra_click)
      .operation("marte_click", &S::marte_click)
      .operation("giove_click", &S::giove_click)
      .operation("saturno_click", &S::saturno_click)
      .operation("urano_click", &S::urano_click)
      .operation("nettuno_click", &S::nettuno_click)
      .operation("riattiva_sistema_solare", &S::riattiva_sistema_solare)
      .operation("TaskOnClick", &S::TaskOnClick)
      .operation("Audio_on", &S::Audio_on)
      .operation("Audio_off", &S::Audio_off);
}

}  // namespace fa
