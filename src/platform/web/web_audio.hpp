#pragma once
// Sound in a browser: after every frame the playing audio sources become the mixer's
// voices, as on the desktop; the page's Web Audio node asks for the mixed samples when it
// needs them (fa_audio_mix), on the main thread, between frames. Browsers start sound only
// after the user has touched the page, so the app is silent until then.
#include <filesystem>
#include <vector>

#include "engine/platform/audio_service.hpp"
#include "platform/audio/source_voices.hpp"

namespace fa::web {

class WebAudio : public eng::AudioService {
 public:
  explicit WebAudio(std::filesystem::path assets);
  ~WebAudio() override;
  void end_frame(eng::World& world) override;
  // `frames` stereo frames at `rate`, interleaved; valid until the next call.
  const float* mix(int frames, int rate);

 private:
  ClipShelf clips_;
  std::vector<Voice> voices_;
  std::vector<float> out_;
};

}  // namespace fa::web
