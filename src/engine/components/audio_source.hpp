#pragma once
// An audio source playing a clip. Its playback position moves while it plays; a scheduled
// stop ends it when the audio clock reaches the given time.
#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace eng {

struct AudioClip {
  std::string name;
  std::string path;  // the file it was loaded from, if any
  float length = 0;  // seconds
};

class AudioSource : public Component {
 public:
  static constexpr const char* kind = "AudioSource";
  static constexpr bool simulated = true;

  Asset<AudioClip> clip;
  bool mute = false;
  bool loop = false;
  bool play_on_start = false;
  float volume = 1;

  float time() const { return time_; }
  void set_time(float seconds);
  bool playing() const { return playing_; }
  void play();
  void stop();
  // Stops playback once the audio clock reaches `clock_time`; replaces an earlier one.
  void set_scheduled_end(double clock_time) { scheduled_end_ = clock_time; }
  std::optional<double> scheduled_end() const { return scheduled_end_; }
  int plays() const { return plays_; }

  void became_active() override;
  void advance(double seconds) override;

 private:
  float time_ = 0;
  bool playing_ = false;
  int plays_ = 0;
  std::optional<double> scheduled_end_;
};

}  // namespace eng
