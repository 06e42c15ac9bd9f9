/*
 * Moves the playback position forward step by step and wraps or stops it at the clip's end. Both
 * play and stop drop a scheduled end, so one has to be set after play.
 */
#include "engine/components/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"

namespace eng {

void AudioSource::set_time(float seconds) {
  float len = clip ? clip->length : 0;
  time_ = std::clamp(seconds, 0.0f, std::max(len, 0.0f));
}

void AudioSource::play() {
  playing_ = true;
  ++plays_;
  scheduled_end_.reset();
}

void AudioSource::stop() {
  playing_ = false;
  time_ = 0;
  scheduled_end_.reset();
}

void AudioSource::became_active() {
  if (play_on_start) {
    time_ = 0;
    play();
  }
}

void AudioSource::advance(double seconds) {
  if (!playing_) return;
  // Checked before the position moves; the 1e-9 tolerance absorbs rounding in the clock values.
  if (scheduled_end_ && world().platform().audio().clock() >= *scheduled_end_ - 1e-9) {
    stop();
    return;
  }
  float len = clip ? clip->length : 0;
  time_ += static_cast<float>(seconds);
  if (time_ >= len) {
    // With a 2 s clip, 2.2 wraps to 0.2. A zero length stops even when looping, since fmod by 0
    // gives NaN.
    if (loop && len > 0) {
      time_ = std::fmod(time_, len);
    } else {
      stop();
    }
  }
}

}  // namespace eng
