/*
 * Adds a line renderer to the object at start-up, then copies the world positions of the two
 * objects into its two points frame by frame. Start-up has to run first, because the per-frame
 * hook writes through the `linea` it sets.
 */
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
  if (!object1 || !object2) return;
  linea->set_position(0, object1->transform().world_position());
  linea->set_position(1, object2->transform().world_position());
}

void register_line(eng::Registry& r) {
  r.add<line>()
      .field("object1", &line::object1)
      .field("object2", &line::object2)
      .field("mat", &line::mat)
      .state("linea", &line::linea);
}

}  // namespace fa
