#include "lessons/solar/register_solar.hpp"

#include "engine/core/registry.hpp"

namespace fa {

void register_solar(eng::Registry&) {}

}  // namespace fa
