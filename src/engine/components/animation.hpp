#pragma once
// Animation clips that drive a float field of a behaviour on the same object, each played
// through a state with its own time and playback speed.
#include <map>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/curve.hpp"

namespace eng {

struct AnimationClip {
  std::string name;
  Curve curve;
  float length = 1;
  bool loop = false;
  // "Type.field": the behaviour type on the same object and its float field.
  std::string target;
};

struct AnimationState {
  AnimationClip clip;
  double time = 0;
  float speed = 1;
  bool playing = false;
};

class Animation : public Component {
 public:
  static constexpr const char* kind = "Animation";
  static constexpr bool simulated = true;

  bool play_automatically = true;
  std::string default_clip;

  void add_clip(AnimationClip clip);
  // The state of a clip by name; raises MissingError when there is none.
  AnimationState& state(const std::string& clip);
  bool has_clip(const std::string& clip) const { return states_.count(clip) != 0; }
  const std::map<std::string, AnimationState>& states() const { return states_; }
  void play(const std::string& clip);
  void stop();

  void became_active() override;
  void advance(double seconds) override;

 private:
  void apply(const AnimationState& s);
  std::map<std::string, AnimationState> states_;
};

}  // namespace eng
