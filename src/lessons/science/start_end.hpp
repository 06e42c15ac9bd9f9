#pragma once
// An audio-excerpt button: each click plays one stretch of the source's clip, from
// `firstMinTimef` to `firstMaxTime` seconds, restarting it if it is playing.
#include "engine/components/audio_source.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Registry;
}

namespace fa {

class start_end : public eng::Behaviour {
 public:
  static constexpr const char* kind = "start_end";

  eng::Ref<eng::AudioSource> Src;
  float firstMinTimef = 0;
  float firstMaxTime = 0;

  // Adds the excerpt to the clicks of the button on this object.
  void start_up() override;
  void playing_area_perimetro();
};

void register_start_end(eng::Registry& r);

}  // namespace fa
