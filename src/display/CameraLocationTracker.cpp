/*
 * After each camera draw, copies the tagged object's world position, transform and view ratio into
 * the Shared record that World keeps, where other behaviours read them. Start-up reports a missing
 * object; later draws search again quietly while the reference is empty.
 */
#include "display/CameraLocationTracker.hpp"

#include "engine/components/camera.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

CameraLocationTracker::Shared& CameraLocationTracker::shared(eng::World& world) { return world.class_fields<Shared>(); }

CameraLocationTracker::Shared& CameraLocationTracker::fields() const { return shared(world()); }

// Dereferences CameraToTrack unchecked, so callers first make sure it is set.
eng::Camera& CameraLocationTracker::tracked_camera() const { return fields().CameraToTrack->get<eng::Camera>(); }

void CameraLocationTracker::start_up() {
  Shared& s = fields();
  // Runs at every tracker's start-up and overwrites what an earlier tracker stored, as the record
  // is shared.
  s.CameraToTrack = world().find_tagged(RuntimeCamTag);
  if (!s.CameraToTrack) eng::missing("no active object tagged '" + RuntimeCamTag + "'");
  s.Aspect = tracked_camera().aspect();
}

void CameraLocationTracker::search_again() {
  Shared& s = fields();
  s.CameraToTrack = world().find_tagged(RuntimeCamTag);
  // A camera found late sets the ratio even after the 2 s window; with none found, Aspect keeps
  // its last value.
  if (s.CameraToTrack) s.Aspect = tracked_camera().aspect();
}

// The ratio follows the camera only for 2 s after each scene load, so a device turned
// later keeps the layout it started with.
void CameraLocationTracker::after_camera_draw() {
  Shared& s = fields();
  if (!s.CameraToTrack) search_again();
  // With no camera the origin is published, not the last known position.
  s.cameraLoc = s.CameraToTrack ? s.CameraToTrack->transform().world_position() : eng::Vec3(0, 0, 0);
  if (!s.cameraTransform && s.CameraToTrack) s.cameraTransform = &s.CameraToTrack->transform();
  if (s.CameraToTrack && time_since_scene_load() < 2) s.Aspect = tracked_camera().aspect();
  if (DebugReport) log().info("The currently tracked Camera is located at: " + eng::to_text(s.cameraLoc));
}

void register_CameraLocationTracker(eng::Registry& r) {
  using T = CameraLocationTracker;
  r.add<T>()
      .field("RuntimeCamTag", &T::RuntimeCamTag)
      .field("DebugReport", &T::DebugReport)
      .readonly("CameraToTrack", [](const T& t) { return T::shared(t.world()).CameraToTrack; })
      .readonly("cameraLoc", [](const T& t) { return T::shared(t.world()).cameraLoc; })
      .readonly("cameraTransform", [](const T& t) { return T::shared(t.world()).cameraTransform; })
      .readonly("Aspect", [](const T& t) { return T::shared(t.world()).Aspect; });
}

}  // namespace fa
