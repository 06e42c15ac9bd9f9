/*
 * Simulates particles as a list of ages: each step ages them, drops those that reach their
 * lifetime, then adds new ones while emitting. With emission off, the rest still age out.
 */
#include "engine/components/particle_system.hpp"

#include <algorithm>

#include "engine/core/scene_object.hpp"

namespace eng {

void ParticleSystem::for_tree(bool with_children, void (ParticleSystem::*f)()) {
  if (!with_children) return (this->*f)();
  for (ParticleSystem* p : object().find_in_subtree<ParticleSystem>(true)) (p->*f)();
}

void ParticleSystem::play(bool with_children) { for_tree(with_children, &ParticleSystem::start_emitting); }
void ParticleSystem::stop(bool with_children) { for_tree(with_children, &ParticleSystem::stop_emitting); }

Vec3 ParticleSystem::direction() const { return object().transform().forward(); }

void ParticleSystem::became_active() {
  if (play_on_start) emitting_ = true;
}

void ParticleSystem::advance(double seconds) {
  for (float& a : ages_) a += static_cast<float>(seconds);
  std::erase_if(ages_, [this](float a) { return a >= lifetime; });
  if (!emitting_) {
    carry_ = 0;
    return;
  }
  // Fractions carry over between steps: rate 10 over 0.25 s adds 2.5, so two start and 0.5 waits.
  carry_ += seconds * rate;
  while (carry_ >= 1.0 && static_cast<int>(ages_.size()) < max_particles) {
    ages_.push_back(0);
    carry_ -= 1.0;
  }
  // At max_particles the backlog is cut to one, so freed places do not fill in a burst.
  carry_ = std::min(carry_, 1.0);
}

}  // namespace eng
