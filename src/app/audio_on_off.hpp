#pragma once
// The sound switch on a toggle: on sets the master volume to full, off mutes every sound.
// The volume changes only when the toggle changes, never at start-up.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Registry;
class Toggle;
}  // namespace eng

namespace fa {

class audio_on_off : public eng::Behaviour {
 public:
  static constexpr const char* kind = "audio_on_off";
  void start_up() override;

 private:
  friend void register_audio_on_off(eng::Registry& r);
  void ToggleValueChanged(eng::Toggle& change);

  eng::Ref<eng::Toggle> m_Toggle;
};

void register_audio_on_off(eng::Registry& r);

}  // namespace fa
