#pragma once
// A particle effect: while emitting it releases particles at its rate; stopping ends the
// emission, and the particles already released live out their lifetime. Particles leave the
// emitter along its direction (its forward axis, the way the arrow mesh points), from a disc
// of `radius` across that direction; sizes and speeds are in the emitter's own units, so
// scaling the emitter scales the effect.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace eng {

class ParticleSystem : public Component {
 public:
  static constexpr const char* kind = "ParticleSystem";
  static constexpr bool simulated = true;

  float rate = 10;     // particles per second
  float lifetime = 2;  // seconds
  int max_particles = 500;
  bool play_on_start = false;
  Color color = Color::white();
  float speed = 0.075f;  // units a second along the direction
  float size = 0.04f;    // half the width of a particle when it is released
  float radius = 0;      // of the disc the particles leave from

  // The way the particles go: the emitter's forward axis in the world.
  Vec3 direction() const;

  // Both act on the child systems too (particle systems on descendant objects).
  void play(bool with_children = true);
  void stop(bool with_children = true);
  bool emitting() const { return emitting_; }
  long particle_count() const { return static_cast<long>(ages_.size()); }
  const std::vector<float>& particle_ages() const { return ages_; }

  void became_active() override;
  void advance(double seconds) override;

 private:
  void for_tree(bool with_children, void (ParticleSystem::*f)());
  void start_emitting() { emitting_ = true; }
  void stop_emitting() { emitting_ = false; }
  bool emitting_ = false;
  double carry_ = 0;
  std::vector<float> ages_;
};

}  // namespace eng
