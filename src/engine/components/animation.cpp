/*
 * Keeps one playback state per clip name, moves the playing ones forward and writes each curve's
 * value into a float field of a component on the same object. The field is found by name through
 * the global registry.
 */
#include "engine/components/animation.hpp"

#include <cmath>

#include "engine/core/error.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/scene_object.hpp"

namespace eng {

void Animation::add_clip(AnimationClip clip) {
  if (default_clip.empty()) default_clip = clip.name;
  std::string name = clip.name;
  // A clip with a name already present replaces the old state, including its time and speed. The
  // name was copied beforehand because the clip is moved from here.
  states_[name] = AnimationState{std::move(clip)};
}

AnimationState& Animation::state(const std::string& clip) {
  auto it = states_.find(clip);
  if (it == states_.end()) missing("no animation clip '" + clip + "' on '" + object().name() + "'");
  return it->second;
}

void Animation::play(const std::string& clip) {
  AnimationState& s = state(clip);
  s.time = 0;
  s.playing = true;
}

void Animation::stop() {
  for (auto& [name, s] : states_) s.playing = false;
}

void Animation::became_active() {
  if (play_automatically && has_clip(default_clip)) play(default_clip);
}

void Animation::advance(double seconds) {
  for (auto& [name, s] : states_) {
    if (!s.playing) continue;
    s.time += seconds * s.speed;
    double len = s.clip.length;
    if (s.clip.loop && len > 0) {
      s.time = std::fmod(s.time, len);
      // fmod keeps the sign, so backward play needs this: with a length of 2, a time of -0.1
      // becomes 1.9.
      if (s.time < 0) s.time += len;
    } else if (s.time >= len) {
      // Holding the time at the end lets the apply() below write the final value once, although
      // the state no longer plays.
      s.time = len;
      s.playing = false;
    }
    apply(s);
  }
}

void Animation::apply(const AnimationState& s) {
  auto dot = s.clip.target.find('.');
  // A target without a dot, or one naming a component this object lacks, is skipped without an
  // error.
  if (dot == std::string::npos) return;
  Component* c = object().find_by_type_name(s.clip.target.substr(0, dot));
  if (!c) return;
  Registry::global().set_float(*c, s.clip.target.substr(dot + 1), s.clip.curve.evaluate(float(s.time)));
}

}  // namespace eng
