#pragma once
// Sets up a scene's lighting once at start-up: keeps the screen from dimming, asks for 30 frames
// per second, lowers resolution and shadow quality on phones and tablets, gives the probe
// images and the sky map to their materials, and switches the shadow, ambient and fog
// features of a list of materials through shader keywords.
#include "engine/components/material.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/list.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Registry;
class SceneObject;
class Texture;
class World;
}  // namespace eng

namespace fa {

class LightingControl : public eng::Behaviour {
 public:
  static constexpr const char* kind = "LightingControl";

  // One copy per application; nothing changes them after they are made.
  struct Shared {
    bool EnableShadows = true;
    bool EnableAdvancedAmbient = true;
  };
  static Shared& shared(eng::World& world);

  bool AdvancedFog = true;
  eng::Asset<eng::Texture> LitProbe;
  eng::Asset<eng::Texture> AmbientProbe;
  eng::Asset<eng::Texture> EdgeLitProbe;
  eng::Asset<eng::Texture> SkyBoxMap;  // a cube map
  eng::Ref<eng::SceneObject> mainSceneLight;
  eng::List<eng::Asset<eng::Material>> modifiedMaterials;  // empty entries are skipped
  eng::Asset<eng::Material> LitMat;
  eng::Asset<eng::Material> AmbientMat;
  eng::Asset<eng::Material> EdgeLitMat;
  eng::Asset<eng::Material> SkyboxMat;

  void start_up() override;

 private:
  void UpdateLighting();
  void cap_mobile_costs();
  void assign_probes();
  void set_keyword(const char* keyword, bool on);
};

void register_LightingControl(eng::Registry& r);

}  // namespace fa
