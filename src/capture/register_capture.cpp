#include "capture/register_capture.hpp"

#include "engine/core/registry.hpp"

namespace fa {

void register_capture(eng::Registry&) {}

}  // namespace fa
