#include "lessons/science/ScrollBehaviour.hpp"

#include "engine/components/renderer.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

// The offset grows while the renderer is off too, so the texture jumps to where it would
// be when it is switched on again. Writing goes to the renderer's own material copies.
void ScrollBehaviour::late_per_frame() {
  uvOffset += uvAnimationRate * delta_time();
  eng::Renderer& renderer = object().get<eng::Renderer>();
  if (!renderer.enabled) return;
  renderer.materials()[materialIndex]->set_texture_offset(textureName, uvOffset);
}

void register_ScrollBehaviour(eng::Registry& r) {
  r.add<ScrollBehaviour>()
      .field("materialIndex", &ScrollBehaviour::materialIndex)
      .field("uvAnimationRate", &ScrollBehaviour::uvAnimationRate)
      .field("textureName", &ScrollBehaviour::textureName)
      .state("uvOffset", &ScrollBehaviour::uvOffset);
}

}  // namespace fa
