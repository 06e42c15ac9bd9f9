#include "lessons/geometry/change_mat_geo.hpp"

#include "engine/components/renderer.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/scene_object.hpp"

namespace fa {

void change_mat_geo::resetta_mat() {
  for (const eng::Ref<eng::SceneObject>& part : riferimento_totale)
    part->get<eng::Renderer>().set_material(vecchio_mat);
}

// "_Mode" goes on element k of the whole figure, taken as that renderer's own copy; when
// both lists start with the same parts, that is the part just highlighted. A list of all
// parts shorter than the group ends the call at the first index it lacks.
void change_mat_geo::cambia_mat() {
  resetta_mat();
  for (long k = 0; k < riferimento.count(); ++k) {
    riferimento[k]->get<eng::Renderer>().set_material(materiale);
    riferimento_totale[k]->get<eng::Renderer>().material()->set_float("_Mode", 2);
  }
}

void register_change_mat_geo(eng::Registry& r) {
  r.add<change_mat_geo>()
      .field("riferimento", &change_mat_geo::riferimento)
      .field("riferimento_totale", &change_mat_geo::riferimento_totale)
      .field("materiale", &change_mat_geo::materiale)
      .field("vecchio_mat", &change_mat_geo::vecchio_mat)
      .operation("cambia_mat", &change_mat_geo::cambia_mat);
}

}  // namespace fa
