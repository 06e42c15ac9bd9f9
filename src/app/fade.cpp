/*
 * Start-up derives the target once from the material's current colour, and each later frame writes
 * a blend back into that same material, so the material itself holds the progress.
 */
#include "app/fade.hpp"

#include <algorithm>

#include "engine/components/renderer.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

// The renderer's own copy, so other objects sharing the material asset keep their colour.
eng::Material& fade::own_material() const { return *obj->get<eng::Renderer>().material(); }

void fade::start_up() {
  canFade = true;
  eng::Color c = own_material().color;
  alphaColor = {c.r, c.g, 0, c.a};
}

void fade::per_frame() {
  if (!canFade) return;
  eng::Material& m = own_material();
  // At 1.0 per second, a 0.02 s frame gives k = 0.02 and closes 2% of the remaining gap; a frame
  // too long for the rate is capped at the target.
  float k = std::clamp(timeToFade * delta_time(), 0.0f, 1.0f);
  m.color = eng::lerp_clamped(m.color, alphaColor, k);
}

void register_fade(eng::Registry& r) {
  r.add<fade>()
      .field("obj", &fade::obj)
      .state("canFade", &fade::canFade)
      .state("alphaColor", &fade::alphaColor)
      .state("timeToFade", &fade::timeToFade);
}

}  // namespace fa
