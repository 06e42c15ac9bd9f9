#include "lessons/science/register_science.hpp"

#include "engine/core/registry.hpp"

namespace fa {

void register_science(eng::Registry&) {}

}  // namespace fa
