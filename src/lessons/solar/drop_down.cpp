/*
 * Keeps one planet entry on show, chosen by a dropdown. A value change and a language button lead
 * to the same handler, which hides the objects of every entry, loads the description in both
 * languages and lets TypeText show the model, narration and text that apply. The dropdown's value
 * is the child index into all three groups, so the order of entries and children must agree.
 * `lingua` carries the language choice from one call to the next.
 */
#include "lessons/solar/drop_down.hpp"

#include <vector>

#include "engine/components/audio_source.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "lessons/solar/planets.hpp"

namespace fa {

namespace {

// The entry labels stay Italian in both languages.
const std::vector<std::string> kEntries = {
    "Sistema Solare-Menu", "Mercurio", "Venere", "Terra", "Marte", "Giove", "Saturno", "Urano", "Nettuno", "Sole"};

}  // namespace

void drop_down::start_up() {
  populatelist();
  // The buttons can outlive this behaviour, so each listener checks that it still exists.
  eng::Ref<drop_down> self(this);
  myDropdown->on_value_changed.add_listener(*this, [self](int) {
    if (self) self->myDropdownValueChangedHandler(*self->myDropdown);
  });
  ita->on_click.add_listener(*this, [self] {
    if (self) self->switch_language(0);
  });
  eng->on_click.add_listener(*this, [self] {
    if (self) self->switch_language(1);
  });
}

void drop_down::destroyed() {
  // The dropdown can be gone first, hence the test. The button listeners are not removed here;
  // their own check makes them do nothing once this behaviour is gone.
  if (myDropdown) myDropdown->on_value_changed.remove_all_listeners();
}

void drop_down::switch_language(int new_lingua) {
  lingua = new_lingua;
  // Changing the language does not touch the dropdown's value, so the handler is run directly to
  // show the same entry again in the new language.
  myDropdownValueChangedHandler(*myDropdown);
}

void drop_down::populatelist() {
  // Clearing first keeps a second call from doubling the entries.
  myDropdown->clear_options();
  myDropdown->add_options(kEntries);
}

void drop_down::stegni_pianeti() {
  for (int i = 0; i < kPlanetIndexCount; ++i) {
    pianeta->child(i).set_active(false);
    speack_ita->child(i).set_active(false);
    speack_eng->child(i).set_active(false);
  }
}

void drop_down::myDropdownValueChangedHandler(eng::Dropdown& target) {
  // The entry shown before is not remembered, so all of them are hidden before the new one goes
  // on.
  stegni_pianeti();
  Descrizione_pianeta->set_active(true);
  int v = target.value();
  message = selector_text(v, Language::italian);
  mess_eng = selector_text(v, Language::english);
  description_label().set_text("");
  TypeText(message, mess_eng, target);
}

// The whole text at once; only the narration of the selector's language is shown.
void drop_down::TypeText(std::string italian, std::string english, eng::Dropdown& target) {
  int v = target.value();
  pianeta->child(v).set_active(true);
  (lingua == 0 ? speack_ita : speack_eng)->child(v).set_active(true);
  description_label().set_text(lingua == 0 ? italian : english);
}

eng::Text& drop_down::description_label() const { return Descrizione_pianeta->child(0).child(0).get<eng::Text>(); }

void drop_down::set_mute(bool muted) {
  int v = myDropdown->value();
  // Both languages get the flag, so a language switch keeps the mute. Other entries keep their
  // own: muting Venere, entry 2, leaves Terra, entry 3, as it was.
  speack_ita->child(v).get<eng::AudioSource>().mute = muted;
  speack_eng->child(v).get<eng::AudioSource>().mute = muted;
}

void drop_down::Audio_on() { set_mute(false); }
void drop_down::Audio_off() { set_mute(true); }

void register_drop_down(eng::Registry& r) {
  using S = drop_down;
  r.add<S>()
      .field("myDropdown", &S::myDropdown)
      .field("pianeta", &S::pianeta)
      .field("speack_ita", &S::speack_ita)
      .field("speack_eng", &S::speack_eng)
      .field("ita", &S::ita)
      .field("eng", &S::eng)
      .field("Descrizione_pianeta", &S::Descrizione_pianeta)
      .state("message", &S::message)
      .state("mess_eng", &S::mess_eng)
      .state("lingua", &S::lingua)
      .operation("populatelist", &S::populatelist)
      .operation("myDropdownValueChangedHandler", &S::myDropdownValueChangedHandler)
      .operation("stegni_pianeti", &S::stegni_pianeti)
      .operation("Audio_on", &S::Audio_on)
      .operation("Audio_off", &S::Audio_off);
}

}  // namespace fa
