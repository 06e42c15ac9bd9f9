/*
 * Turns the index into decimal text and logs it at info level, without checking its range.
 */
#include "lessons/science/cartello.hpp"

#include <string>

#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void cartello::cartello_stradale(int inizio) { log().info(std::to_string(inizio)); }

void register_cartello(eng::Registry& r) {
  r.add<cartello>().operation("cartello_stradale", &cartello::cartello_stradale);
}

}  // namespace fa
