#include "lessons/geometry/line.hpp"

#include "engine/components/line_renderer.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/scene_object.hpp"

namespace fa {

void line::start_up() {
  linea = &object().add<eng::LineRenderer>();
  linea->start_width = 1.1f;
  linea->end_width = 1.2f;
  linea->material = mat;
  linea->end_cap_vertices = 10;
}

// With an end missing the segment keeps its last points.
void line::per_frame() {
  if (!gameObject1 || !gameObject2) return;
  linea->set_position(0, gameObject1->transform().world_position());
  linea->set_position(1, gameObject2->transform().world_position());
}

void register_line(eng::Registry& r) {
  r.add<line>()
      .field("gameObject1", &line::gameObject1)
      .field("gameObject2", &line::gameObject2)
      .field("mat", &line::mat)
      .state("linea", &line::linea);
}

}  // namespace fa
