#pragma once
// A behaviour: app logic attached to a scene object and run by the frame loop through the
// hooks it implements (only those are called). In the order a frame runs them:
//   activated()          at once, each time the object becomes active in the hierarchy
//                        (also when its scene loads active); other objects of the scene
//                        exist but may not have started yet.
//   start_up()           once, at the start of the first frame in which the object is
//                        active, before that frame's per-frame hooks.
//   per_frame()          every frame while active; then waiting sequences resume.
//   late_per_frame()     after every per-frame hook of the frame.
//   after_camera_draw()  after each camera has drawn (once per drawing camera).
//   gui_pass()           immediate-mode drawing over the 3D view.
//   destroyed()          when the object is destroyed (its scene is unloaded).
// Deactivating the object pauses these hooks and ends its timed sequences for good.
#include "engine/core/component.hpp"
#include "engine/core/sequence.hpp"

namespace eng {

class Log;
class Transform;

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& o) : Component(o) {}

  virtual void activated() {}
  virtual void start_up() {}
  virtual void per_frame() {}
  virtual void late_per_frame() {}
  virtual void after_camera_draw() {}
  virtual void gui_pass() {}
  virtual void destroyed() {}

  bool started() const { return started_; }

  // Starts a timed sequence owned by this behaviour; its first step runs now.
  void start_sequence(Sequence sequence);

 protected:
  Transform& transform() const;
  Log& log() const;
  // Frame duration and times, in seconds.
  float delta_time() const;
  float time() const;
  float time_since_scene_load() const;

 private:
  friend class World;
  friend class SequenceScheduler;
  bool started_ = false;
  int sequences_ = 0;  // running sequences, so deactivation skips the scan when none
};

}  // namespace eng
