#include "ar/register_ar.hpp"

#include "engine/core/registry.hpp"

namespace fa {

void register_ar(eng::Registry&) {}

}  // namespace fa
