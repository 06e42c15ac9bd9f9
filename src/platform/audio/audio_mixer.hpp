#pragma once
// Mixing the playing clips into the device's stereo output. The engine decides what plays
// and from where (each audio source's state); the mixer only turns that into samples and
// keeps each voice moving at the device's pace between frames.
#include <memory>
#include <vector>

#include "platform/audio/pcm_clip.hpp"

namespace fa {

struct Voice {
  const void* source = nullptr;  // the audio source playing it (identity only)
  std::shared_ptr<const PcmClip> clip;
  double position = 0;  // seconds into the clip
  float gain = 1;       // source volume × master volume; 0 when muted
  bool loop = false;
};

// The gain of a source: silent when muted, else its volume times the master volume, each
// kept within 0..1.
float source_gain(bool mute, float volume, float master_volume);

// Writes `frames` stereo frames (interleaved left, right) at `rate` into `out`: the sum of
// the voices, clipped to -1..1. Each voice's position advances; a voice that is not
// looping and reaches its clip's end is removed.
void mix_voices(std::vector<Voice>& voices, float* out, int frames, int rate);

// The voices to play after a frame: what the engine wants now (`wanted`), keeping the
// running position of a voice that already plays the same clip for the same source unless
// the engine's position differs by more than `tolerance` seconds (a jump or a restart).
std::vector<Voice> follow_sources(const std::vector<Voice>& playing, std::vector<Voice> wanted, double tolerance);

}  // namespace fa
