/*
 * Hands one registry to each capture behaviour's own register function; a new behaviour needs its
 * call added here.
 */
#include "capture/register_capture.hpp"

#include "capture/Screenshot.hpp"
#include "capture/SnapshotShare.hpp"
#include "capture/camera_mobile.hpp"
#include "capture/test_camera.hpp"
#include "engine/core/registry.hpp"

namespace fa {

void register_capture(eng::Registry& r) {
  register_screenshot(r);
  register_snapshot_share(r);
  register_camera_mobile(r);
  register_test_camera(r);
}

}  // namespace fa
