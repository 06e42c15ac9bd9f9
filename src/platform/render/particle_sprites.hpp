#pragma once
// Where a particle system's live particles are drawn: each leaves a point of the system's
// disc and goes along its direction, on a path fixed by its birth time (so frames are
// reproducible), as a soft square turned towards the eye that fades out over its lifetime.
// Sizes and speeds are the system's own, times its scale.
#include <vector>

#include "engine/components/particle_system.hpp"
#include "platform/render/sprite_batch.hpp"

namespace fa {

struct ParticleView {
  eng::Vec3 right{1, 0, 0}, up{0, 1, 0};  // the camera's axes
  double now = 0;                         // app time, seconds
};

std::vector<SpriteVertex> particle_triangles(const eng::ParticleSystem& system, const ParticleView& view);

}  // namespace fa
