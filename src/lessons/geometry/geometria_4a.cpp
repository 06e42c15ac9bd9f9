#include "lessons/geometry/geometria_4a.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/scene_object.hpp"

namespace fa {

void geometria_4a::start_up() { oggetto = &object(); }

// Before start-up `oggetto` is empty and the call stops here.
void geometria_4a::accendioggetto(std::string nome) {
  eng::SceneObject& figures = *oggetto;
  for (long i = 0; i < figures.child_count(); ++i) {
    eng::SceneObject& figure = figures.child(i);
    figure.set_active(figure.name() == nome);
  }
}

void register_geometria_4a(eng::Registry& r) {
  r.add<geometria_4a>()
      .state("oggetto", &geometria_4a::oggetto)
      .operation("accendioggetto", &geometria_4a::accendioggetto);
}

}  // namespace fa
