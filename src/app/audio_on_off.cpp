#include "app/audio_on_off.hpp"

#include "engine/components/ui.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

// The toggle shows whether the app is heard now: the volume outlives the scene that set it,
// so a toggle the scene shows on may find the app muted. Showing it changes no volume.
void audio_on_off::start_up() {
  m_Toggle = &object().get<eng::Toggle>();
  m_Toggle->set_is_on_silently(world().platform().audio().master_volume() > 0);
  eng::Ref<audio_on_off> self(this);
  m_Toggle->on_value_changed.add_listener(*this, [self](bool) { self->ToggleValueChanged(*self->m_Toggle); });
}

void audio_on_off::ToggleValueChanged(eng::Toggle&) {
  world().platform().audio().set_master_volume(m_Toggle->is_on() ? 1.0f : 0.0f);
}

void register_audio_on_off(eng::Registry& r) { r.add<audio_on_off>().state("m_Toggle", &audio_on_off::m_Toggle); }

}  // namespace fa
