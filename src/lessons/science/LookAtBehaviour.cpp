/*
 * Reads the target's world position anew on each frame, so the object keeps facing a moving
 * target.
 */
#include "lessons/science/LookAtBehaviour.hpp"

#include "engine/core/registry.hpp"

namespace fa {

void LookAtBehaviour::per_frame() {
  if (!Target) return;
  transform().look_at(Target->world_position());
}

void register_LookAtBehaviour(eng::Registry& r) { r.add<LookAtBehaviour>().field("Target", &LookAtBehaviour::Target); }

}  // namespace fa
