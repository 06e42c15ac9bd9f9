/*
 * Spawns ray copies at intervals until NumRays attempts have been made. start_up sizes the list
 * and makes the first ray, then per_frame counts down and calls SpawnRay, which delegates to
 * make_ray and restarts the countdown. Spawned is both the number of attempts and the next index
 * into rays.
 */
#include "lessons/science/LightBeamsControlScript.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void LightBeamsControlScript::start_up() {
  // With the defaults this is 3 / 10 = 0.3 seconds between rays.
  spawnInterval = TimeToSpawnAll / static_cast<float>(NumRays);
  // A negative NumRays is raised to 0 before the cast, which would otherwise turn it into a huge
  // size.
  rays = eng::List<eng::Ref<RayBehavior>>(static_cast<size_t>(std::max(NumRays, 0)));
  SpawnRay();
}

// After the last ray the controller does nothing more.
void LightBeamsControlScript::per_frame() {
  if (Spawned >= NumRays) return;
  // At most one ray is made per frame. The restart discards any time past zero, so a long frame
  // delays later rays instead of releasing several together.
  if (currentCountdown <= 0) SpawnRay();
  currentCountdown -= delta_time();
}

void LightBeamsControlScript::SpawnRay() {
  if (Spawned < NumRays) make_ray();
  // Raised after make_ray, which uses the old value as its index: the first ray goes to slot 0.
  Spawned += 1;
  currentCountdown = spawnInterval;
}

// A ray that cannot be made whole counts as made all the same: its copy is destroyed again
// and the error logged, so there are never more than `NumRays` copies, none is left outside
// "raggi_solari", and the spawns keep their pace.
void LightBeamsControlScript::make_ray() {
  eng::SceneObject* copy = nullptr;
  try {
    copy = &world().copy(*RayPrefab);
    rays[Spawned] = &copy->get<RayBehavior>();
    eng::Ref<eng::SceneObject> holder = world().find(kHolder);
    if (!holder) eng::missing(std::string("no active scene object '") + kHolder + "' to hold the ray");
    copy->set_parent(holder.get(), true);
    setRayValues(*rays[Spawned]);
  } catch (const std::exception& e) {
    // copy is still null when the copying itself failed, and then there is nothing to destroy.
    if (copy) world().destroy(*copy);
    eng::log_failure(log(), this, "SpawnRay", e.what());
  }
}

// Values are copied once per ray, so later changes to the controller do not reach rays already
// made. ResetRay comes last so that the new offset is drawn with PositionRange already in place.
void LightBeamsControlScript::setRayValues(RayBehavior& ray) {
  ray.PositionRange = PositionRange;
  ray.BeginLocation = SourceObject;
  ray.EndLocation = TargetObject;
  ray.BeginColor = RayColor;
  ray.EndColor = RayColor;
  ray.WidthA = WidthA;
  ray.WidthB = WidthB;
  ray.RadiusA = RadiusA;
  ray.RadiusB = RadiusB;
  ray.FadeSpeed = FadeSpeed;
  ray.ResetRay();
}

void register_LightBeamsControlScript(eng::Registry& r) {
  r.add<LightBeamsControlScript>()
      .field("SourceObject", &LightBeamsControlScript::SourceObject)
      .field("TargetObject", &LightBeamsControlScript::TargetObject)
      .field("RayPrefab", &LightBeamsControlScript::RayPrefab)
      .field("RayColor", &LightBeamsControlScript::RayColor)
      .field("PositionRange", &LightBeamsControlScript::PositionRange)
      .field("RadiusA", &LightBeamsControlScript::RadiusA)
      .field("RadiusB", &LightBeamsControlScript::RadiusB)
      .field("WidthA", &LightBeamsControlScript::WidthA)
      .field("WidthB", &LightBeamsControlScript::WidthB)
      .field("FadeSpeed", &LightBeamsControlScript::FadeSpeed)
      .field("NumRays", &LightBeamsControlScript::NumRays)
      .state("Spawned", &LightBeamsControlScript::Spawned)
      .state("TimeToSpawnAll", &LightBeamsControlScript::TimeToSpawnAll)
      .state("spawnInterval", &LightBeamsControlScript::spawnInterval)
      .state("currentCountdown", &LightBeamsControlScript::currentCountdown)
      .state("rays", &LightBeamsControlScript::rays);
}

}  // namespace fa
