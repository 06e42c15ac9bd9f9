/*
 * Forwards a behaviour's helpers to its object and world, narrowing times to float, and computes
 * the progress of an asynchronous operation.
 */
#include "engine/core/behaviour.hpp"

#include "engine/core/world.hpp"

namespace eng {

void Behaviour::start_sequence(Sequence sequence) { world().start_sequence(*this, std::move(sequence)); }
Transform& Behaviour::transform() const { return object().transform(); }
Log& Behaviour::log() const { return world().log(); }
float Behaviour::delta_time() const { return static_cast<float>(world().frame_time()); }
float Behaviour::time() const { return static_cast<float>(world().time()); }
float Behaviour::time_since_scene_load() const { return static_cast<float>(world().time_since_scene_load()); }

float AsyncOperation::progress() const {
  if (done) return 1.0f;
  // This also keeps the division below from a zero divisor.
  if (duration <= 0 || !clock) return 1.0f;
  // Start 10, duration 4 and clock 11 give 0.25.
  double p = (*clock - start) / duration;
  return static_cast<float>(p < 0 ? 0 : p > 1 ? 1 : p);
}

}  // namespace eng
