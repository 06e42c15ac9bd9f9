#include "app/register_app.hpp"

#include "engine/core/registry.hpp"

namespace fa {

void register_app(eng::Registry&) {}

}  // namespace fa
