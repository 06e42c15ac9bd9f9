/*
 * Copies the position last stored in the trackers' shared fields, so this behaviour does not look
 * up a camera itself.
 */
#include "display/MatchOrientation.hpp"

#include "display/CameraLocationTracker.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void MatchOrientation::after_camera_draw() {
  transform().set_world_position(CameraLocationTracker::shared(world()).cameraLoc);
}

void register_MatchOrientation(eng::Registry& r) { r.add<MatchOrientation>(); }

}  // namespace fa
