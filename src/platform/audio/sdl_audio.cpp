/*
 * Plays the engine's audio sources through an SDL output device. Two threads meet here: SDL's
 * audio thread calls fill, which mixes voices_ and advances their positions, while end_frame
 * replaces voices_ after each engine frame under the device lock. The constructor opens and starts
 * the device, and the destructor stops it before the members go away. When no device could be
 * opened, device_ stays 0 and end_frame does nothing beyond one warning.
 */
#include "platform/audio/sdl_audio.hpp"

#include <SDL2/SDL.h>

#include "engine/core/world.hpp"

namespace fa {

namespace {
// A request, not a guarantee: the device may open at another rate, so mixing uses rate_ instead.
constexpr int kPreferredRate = 44100;
// The engine's positions move in frame steps; between frames the device keeps its own,
// smoother pace unless the engine's position jumps further than this.
constexpr double kDriftSeconds = 0.15;
}  // namespace

SdlAudio::SdlAudio(std::filesystem::path assets) : clips_(std::move(assets)) {
  // On failure there is nothing to release, and device_ stays 0, which makes the destructor return
  // early.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    no_device_ = SDL_GetError();
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kPreferredRate;
  // fill writes native floats straight into SDL's buffer, so this format and the two channels must
  // match what mix_voices produces.
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  // Counted in stereo frames: 1024 at 44100 Hz is about 23 ms of sound per callback.
  want.samples = 1024;
  want.callback = &SdlAudio::fill;
  // SDL keeps this pointer for the callback, so the object must stay at one address; its copy
  // operations are deleted.
  want.userdata = this;
  // A null name and 0 ask for the default playback device. The frequency is the one property
  // allowed to differ; SDL converts format and channels itself if the hardware needs others.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    no_device_ = SDL_GetError();
    // Balances the successful init above, because the destructor skips its own quit when device_
    // is 0.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // SDL opens the device paused, so the rate is in place before the first callback reads it.
  rate_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  if (device_ == 0) return;
  // Closing ends the callbacks, so fill can no longer touch voices_ when the members are destroyed
  // after this body.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Runs on SDL's audio thread with the device lock held, which is why it can change voices_ without
// locking.
void SdlAudio::fill(void* self, Uint8* stream, int bytes) {
  auto& audio = *static_cast<SdlAudio*>(self);
  // One stereo frame is two floats, 8 bytes, so a buffer of 8192 bytes asks for 1024 frames.
  mix_voices(audio.voices_, reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)), audio.rate_);
}

std::vector<Voice> SdlAudio::wanted_voices(eng::World& world) {
  // The fa:: is needed: inside the class the plain name finds the member, which takes different
  // arguments.
  return fa::wanted_voices(world, master_volume(), clips_);
}

void SdlAudio::end_frame(eng::World& world) {
  if (device_ == 0) {
    // told_ limits this to one warning, as the branch is taken after every frame.
    if (!told_) world.log().warning("audio: no audio device, the app runs silent (" + no_device_ + ")");
    told_ = true;
    return;
  }
  // Done before taking the lock because it may decode a whole clip file, and the audio callback
  // would wait all that time.
  std::vector<Voice> wanted = wanted_voices(world);
  SDL_LockAudioDevice(device_);
  // fill has moved the positions on since the last frame. With the device at 2.05 s and the engine
  // at 2.00 s the 0.05 s drift is tolerated and 2.05 is kept; an engine position of 5.00 s
  // replaces it.
  voices_ = follow_sources(voices_, std::move(wanted), kDriftSeconds);
  SDL_UnlockAudioDevice(device_);
}

}  // namespace fa
