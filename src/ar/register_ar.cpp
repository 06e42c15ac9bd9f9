/*
 * Delegates to each behaviour's own register function, passing the caller's registry through all
 * of them.
 */
#include "ar/register_ar.hpp"

#include "ar/CameraFocusController.hpp"
#include "ar/track_demo.hpp"
#include "ar/tracking.hpp"
#include "engine/core/registry.hpp"

namespace fa {

void register_ar(eng::Registry& r) {
  register_tracking(r);
  register_track_demo(r);
  register_CameraFocusController(r);
}

}  // namespace fa
