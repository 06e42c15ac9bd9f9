#pragma once
// The audio output: the master volume over every sound, and the audio clock on which
// scheduled stops are timed. Headless, the clock runs with app time.
namespace eng {

class World;

class AudioService {
 public:
  virtual ~AudioService() = default;
  float master_volume() const { return master_volume_; }
  virtual void set_master_volume(float v) { master_volume_ = v; }
  double clock() const { return clock_; }
  void advance_clock(double seconds) { clock_ += seconds; }
  // Called at the end of every frame; an audio backend plays the sources' state here.
  virtual void end_frame(World&) {}

 private:
  float master_volume_ = 1.0f;
  double clock_ = 0;
};

}  // namespace eng
