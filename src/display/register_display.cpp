#include "display/register_display.hpp"

#include "engine/core/registry.hpp"

namespace fa {

void register_display(eng::Registry&) {}

}  // namespace fa
