#include "lessons/geometry/geometria_4a.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/scene_object.hpp"

namespace fa {

void geometria_4a::start_up() { oggetto = &object(); }

// Before start-up `oggetto` is empty and the call stops here.
void geometria_4a::accendioggetto(std::string nome) { eng::show_only_children_named(*oggetto, nome); }

void register_geometria_4a(eng::Registry& r) {
  r.add<geometria_4a>()
      .state("oggetto", &geometria_4a::oggetto)
      .operation("accendioggetto", &geometria_4a::accendioggetto);
}

}  // namespace fa
