#include "lessons/geometry/register_geometry.hpp"

#include "engine/core/registry.hpp"

namespace fa {

void register_geometry(eng::Registry&) {}

}  // namespace fa
