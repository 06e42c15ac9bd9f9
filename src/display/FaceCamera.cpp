/*
 * Takes the camera transform that CameraLocationTracker shares, turns the object by it and then
 * derives the height scale from the same direction. While no transform is known the rotation stays
 * as it is, but the scale is still written.
 */
#include "display/FaceCamera.hpp"

#include <algorithm>

#include "display/CameraLocationTracker.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

namespace {
constexpr float kAimHeight = 0.3f;  // an absolute world height, not one relative to the object
}

// From 1 (straight up) to -1 (straight down); a zero direction counts as straight up.
float FaceCamera::normalized_angle(eng::Vec3 direction) {
  eng::Vec3 unit = glm::length(direction) > 1e-5f ? glm::normalize(direction) : eng::Vec3(0, 0, 0);
  return (90 - eng::angle_between(unit, eng::kUp)) / 90;
}

float FaceCamera::stretch_for(eng::Vec3 direction) {
  // At 45 degrees from straight up the normalized angle is 0.5, the clamped term 0.25 and the
  // stretch about 1.094.
  return 1 + 0.375f * std::clamp(1.5f * normalized_angle(direction) - 0.5f, 0.0f, 1.0f);
}

void FaceCamera::after_camera_draw() {
  auto& camera = CameraLocationTracker::shared(world());
  if (camera.cameraTransform) {
    eng::Vec3 p = transform().world_position();
    eng::Vec3 target = p - camera.cameraTransform->forward();
    // p cancels out, leaving the reversed camera forward lowered by 0.5: a camera looking straight
    // down, (0, -1, 0), gives (0, 0.5, 0) and so the full stretch.
    cameraDir = target - (p + eng::Vec3(0, 0.5f, 0));
    transform().look_at({target.x, kAimHeight, target.z});
  }
  if (DebugReport)
    log().info(eng::to_text(cameraDir) + "is the camera location, normalized Angle to camera is " +
               eng::to_text(normalized_angle(cameraDir)));
  transform().set_local_scale({1, stretch_for(cameraDir), 1});
}

void register_FaceCamera(eng::Registry& r) {
  r.add<FaceCamera>().field("DebugReport", &FaceCamera::DebugReport).state("cameraDir", &FaceCamera::cameraDir);
}

}  // namespace fa
