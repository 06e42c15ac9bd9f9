#include "lessons/science/Radici.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void Radici::start_up() { cartelli = &object(); }

// Before start-up `cartelli` is empty and the call stops here.
void Radici::accendicartello(std::string nome) { eng::show_only_children_named(*cartelli, nome); }

void register_Radici(eng::Registry& r) {
  r.add<Radici>().state("cartelli", &Radici::cartelli).operation("accendicartello", &Radici::accendicartello);
}

}  // namespace fa
