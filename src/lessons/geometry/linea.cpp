#include "lessons/geometry/linea.hpp"

#include <cmath>

#include "engine/components/line_renderer.hpp"
#include "engine/components/material.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/scene_object.hpp"

namespace fa {

// The line is opaque along its whole length: the alphas of c1 and c2 are not used.
void linea::start_up() {
  eng::LineRenderer& wave = object().add<eng::LineRenderer>();
  wave.material = eng::Material::from_shader("Particles/Additive");
  wave.width_multiplier = 5.2f;
  wave.set_position_count(lengthOfLineRenderer);
  wave.set_color_gradient({{{c1, 0.0f}, {c2, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}}});
}

// World coordinates: the wave lies on the world X axis wherever the object is.
void linea::per_frame() {
  eng::LineRenderer& wave = object().get<eng::LineRenderer>();
  float t = time();
  for (int i = 0; i < lengthOfLineRenderer; ++i)
    wave.set_position(i, {i * 0.5f, std::sin(t + static_cast<float>(i)), 0});
}

void register_linea(eng::Registry& r) {
  r.add<linea>()
      .field("c1", &linea::c1)
      .field("c2", &linea::c2)
      .field("lengthOfLineRenderer", &linea::lengthOfLineRenderer);
}

}  // namespace fa
