/*
 * Both operations pass through one helper that overwrites every material slot under `continente`,
 * so repeating either of them changes nothing further.
 */
#include "lessons/science/mondo_color.hpp"

#include <vector>

#include "engine/components/renderer.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void mondo_color::fill_slots(const eng::Asset<eng::Material>& m) {
  // The list is rebuilt at each renderer's own slot count: one with 3 slots receives 3 copies of
  // `m`, one with a single slot receives 1.
  for (eng::Renderer* r : continente->find_in_subtree<eng::Renderer>(false))
    r->set_materials(std::vector<eng::Asset<eng::Material>>(r->material_count(), m));
}

void mondo_color::continente_push() { fill_slots(newMat); }
void mondo_color::continente_ripristina() { fill_slots(vecchio_mat); }

void register_mondo_color(eng::Registry& r) {
  r.add<mondo_color>()
      .field("continente", &mondo_color::continente)
      .field("newMat", &mondo_color::newMat)
      .field("vecchio_mat", &mondo_color::vecchio_mat)
      .operation("continente_push", &mondo_color::continente_push)
      .operation("continente_ripristina", &mondo_color::continente_ripristina);
}

}  // namespace fa
