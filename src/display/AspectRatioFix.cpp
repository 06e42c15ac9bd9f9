/*
 * Scales the start-up x offset by the ratio that CameraLocationTracker shares. Placing again
 * during the first 2 s picks up a ratio stored after this object's own start-up.
 */
#include "display/AspectRatioFix.hpp"

#include "display/CameraLocationTracker.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void AspectRatioFix::place() {
  float aspect = CameraLocationTracker::shared(world()).Aspect;
  // A start x of 3, an initialAspect of 1.5 and a ratio of 2 give 3 / 1.5 * 2.1 = 4.2.
  XPos = StartLocation.x / initialAspect * (aspect * 1.05f);
  transform().set_local_position({XPos, StartLocation.y, StartLocation.z});
}

void AspectRatioFix::start_up() {
  // Taken before place(), which computes from it, so repeated calls do not add up.
  StartLocation = transform().local_position();
  place();
  log().info(eng::to_text(CameraLocationTracker::shared(world()).Aspect));
}

void AspectRatioFix::per_frame() {
  if (time_since_scene_load() < 2) place();
}

void register_AspectRatioFix(eng::Registry& r) {
  r.add<AspectRatioFix>()
      .field("initialAspect", &AspectRatioFix::initialAspect)
      .state("StartLocation", &AspectRatioFix::StartLocation)
      .state("XPos", &AspectRatioFix::XPos);
}

}  // namespace fa
