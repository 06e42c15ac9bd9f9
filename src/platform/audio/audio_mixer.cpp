#include "platform/audio/audio_mixer.hpp"

#include <algorithm>
#include <cmath>

namespace fa {

float source_gain(bool mute, float volume, float master_volume) {
  if (mute) return 0;
  return std::clamp(volume, 0.0f, 1.0f) * std::clamp(master_volume, 0.0f, 1.0f);
}

namespace {

// The clip's sample of `channel` (its last channel for a mono clip's right side) at
// `at` frames, linearly interpolated, which also converts the clip's rate.
float sample_at(const PcmClip& clip, double at, int channel, bool loop) {
  size_t frames = clip.frames();
  size_t i = static_cast<size_t>(at);
  float t = static_cast<float>(at - double(i));
  size_t j = i + 1 < frames ? i + 1 : (loop ? 0 : i);
  int c = std::min(channel, clip.channels - 1);
  float a = clip.samples[i * clip.channels + c], b = clip.samples[j * clip.channels + c];
  return a + (b - a) * t;
}

// Adds one voice; false once it has run off the end of a clip that does not loop.
bool add_voice(Voice& v, float* out, int frames, int rate) {
  const PcmClip& clip = *v.clip;
  const double length = clip.seconds();
  if (clip.frames() == 0 || length <= 0) return false;
  const double step = 1.0 / rate;
  for (int f = 0; f < frames; ++f, v.position += step) {
    if (v.position >= length) {
      if (!v.loop) return false;
      v.position = std::fmod(v.position, length);
    }
    if (v.gain == 0) continue;
    double at = std::max(0.0, v.position) * clip.rate;
    if (at > double(clip.frames() - 1)) at = double(clip.frames() - 1);
    out[2 * f] += v.gain * sample_at(clip, at, 0, v.loop);
    out[2 * f + 1] += v.gain * sample_at(clip, at, 1, v.loop);
  }
  return true;
}

}  // namespace

void mix_voices(std::vector<Voice>& voices, float* out, int frames, int rate) {
  std::fill(out, out + 2 * static_cast<size_t>(std::max(frames, 0)), 0.0f);
  if (rate <= 0) return;
  std::erase_if(voices, [&](Voice& v) { return !v.clip || !add_voice(v, out, frames, rate); });
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

std::vector<Voice> follow_sources(const std::vector<Voice>& playing, std::vector<Voice> wanted, double tolerance) {
  for (Voice& w : wanted) {
    auto same = std::find_if(playing.begin(), playing.end(),
                             [&](const Voice& p) { return p.source == w.source && p.clip == w.clip; });
    if (same == playing.end()) continue;
    double drift = std::abs(same->position - w.position);
    // A looping voice that wrapped a moment before (or after) the engine is still in step.
    if (w.loop && w.clip) drift = std::min(drift, std::abs(w.clip->seconds() - drift));
    if (drift <= tolerance) w.position = same->position;
  }
  return wanted;
}

}  // namespace fa
