#pragma once
// Sound on the desktop: after every frame the audio sources of the loaded scenes are
// played through the SDL audio device as the engine left them (playing or not, muted,
// volume, position), under the master volume. Clips are Ogg Vorbis files under the
// assets folder, decoded once. Without an audio device the app runs silent.
#include <SDL2/SDL_audio.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/audio_service.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/source_voices.hpp"

namespace eng {
class Log;
}

namespace fa {

class SdlAudio : public eng::AudioService {
 public:
  explicit SdlAudio(std::filesystem::path assets);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void end_frame(eng::World& world) override;
  bool has_device() const { return device_ != 0; }
  int device_rate() const { return rate_; }

  // What should sound after this frame: one voice per playing source with a clip file.
  std::vector<Voice> wanted_voices(eng::World& world);

 private:
  static void fill(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  int rate_ = 0;
  std::string no_device_;  // why there is no device, told once in the log
  bool told_ = false;
  ClipShelf clips_;
  std::vector<Voice> voices_;  // shared with the device's thread, under its lock
};

}  // namespace fa
