#pragma once
// The sun-ray bundle: makes `NumRays` copies of a ray template, one after the other over
// `TimeToSpawnAll` seconds, each a child of the object "raggi_solari" and given this
// controller's settings.
#include "engine/core/behaviour.hpp"
#include "engine/core/list.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "lessons/science/RayBehavior.hpp"

namespace eng {
class Registry;
class SceneObject;
}  // namespace eng

namespace fa {

class LightBeamsControlScript : public eng::Behaviour {
 public:
  static constexpr const char* kind = "LightBeamsControlScript";
  static constexpr const char* kHolder = "raggi_solari";

  eng::Ref<eng::SceneObject> SourceObject;
  eng::Ref<eng::SceneObject> TargetObject;
  eng::Ref<eng::SceneObject> RayPrefab;
  eng::Color RayColor;
  eng::Vec3 PositionRange{0, 0, 0};
  float RadiusA = 0;
  float RadiusB = 0;
  float WidthA = 0;
  float WidthB = 0;
  float FadeSpeed = 1;
  int NumRays = 10;

  // Makes the first ray.
  void start_up() override;
  void per_frame() override;
  void SpawnRay();
  void setRayValues(RayBehavior& ray);

 private:
  friend void register_LightBeamsControlScript(eng::Registry& r);
  void make_ray();

  int Spawned = 0;
  float TimeToSpawnAll = 3;
  float spawnInterval = 1;
  float currentCountdown = 0;
  eng::List<eng::Ref<RayBehavior>> rays;
};

void register_LightBeamsControlScript(eng::Registry& r);

}  // namespace fa
