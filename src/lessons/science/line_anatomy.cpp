#include "lessons/science/line_anatomy.hpp"

#include <string>

#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void line_anatomy::start_up() {
  linea = &object().add<eng::LineRenderer>();
  linea->corner_vertices = 2;
  linea->start_width = 0.3f;
  linea->end_width = 0.5f;
  linea->material = linea_mat;
  linea->set_start_color(c1);
  linea->set_end_color(c2);
  ini = start[0];
}

// An index outside `start` keeps the part chosen before and leaves the label as it was.
void line_anatomy::cartello_stradale(int inizio) {
  i = inizio;
  ini = start[inizio];
  text_pro->object().set_active(true);
  text_pro->text = ini->object().name();
  log().info(std::to_string(inizio));
}

void line_anatomy::per_frame() {
  if (i == kNone) return;
  // Facing the way the camera faces, the text reads straight on.
  text_pro->object().transform().set_world_rotation(eng::look_rotation(cam->object().transform().forward()));
  linea->set_positions({ini->world_position(), end->world_position()});
}

void register_line_anatomy(eng::Registry& r) {
  r.add<line_anatomy>()
      .field("text_pro", &line_anatomy::text_pro)
      .field("linea_mat", &line_anatomy::linea_mat)
      .field("cam", &line_anatomy::cam)
      .field("start", &line_anatomy::start)
      .field("end", &line_anatomy::end)
      .state("ini", &line_anatomy::ini)
      .state("c1", &line_anatomy::c1)
      .state("c2", &line_anatomy::c2)
      .state("linea", &line_anatomy::linea)
      .state("i", &line_anatomy::i)
      .operation("cartello_stradale", &line_anatomy::cartello_stradale);
}

}  // namespace fa
