/*
 * Reads the rotation through the shared cameraTransform at the time of the call, not from a stored
 * value; while that reference is empty the object keeps its rotation.
 */
#include "display/MirrorMainCamera.hpp"

#include "display/CameraLocationTracker.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void MirrorMainCamera::after_camera_draw() {
  auto& camera = CameraLocationTracker::shared(world());
  if (camera.cameraTransform) transform().set_world_rotation(camera.cameraTransform->world_rotation());
}

void register_MirrorMainCamera(eng::Registry& r) { r.add<MirrorMainCamera>(); }

}  // namespace fa
