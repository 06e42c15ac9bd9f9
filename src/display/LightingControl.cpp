#include "display/LightingControl.hpp"

#include <string>
#include <vector>

#include "engine/components/light.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

LightingControl::Shared& LightingControl::shared(eng::World& world) { return world.class_fields<Shared>(); }

void LightingControl::start_up() {
  eng::Platform& platform = world().platform();
  platform.screen().set_sleep_timeout(eng::Screen::kSleepNever);
  platform.application().set_target_frame_rate(30);
  UpdateLighting();
}

// Each step keeps its effect when a later one stops on a missing material or light.
void LightingControl::UpdateLighting() {
  if (world().platform().application().mobile()) cap_mobile_costs();
  assign_probes();
  const Shared& s = shared(world());
  set_keyword("SHADOW_ON", s.EnableShadows);
  mainSceneLight->set_active(s.EnableShadows);
  set_keyword("ADVAMBIENT_ON", s.EnableAdvancedAmbient);
  for (const eng::Asset<eng::Material>& m : modifiedMaterials) {
    if (!m) continue;
    // The fog pair always ends with exactly one of its keywords on.
    if (AdvancedFog) {
      m->enable_keyword("ADVFOG_ON");
      m->disable_keyword("ADVFOG_OFF");
    } else {
      m->disable_keyword("ADVFOG_ON");
      m->enable_keyword("ADVFOG_OFF");
    }
  }
}

// The height reported now: after an earlier halving took effect, a screen still more
// than 800 pixels high is halved again.
void LightingControl::cap_mobile_costs() {
  eng::Platform& platform = world().platform();
  mainSceneLight->get<eng::Light>().shadow_bias = 0.125f;
  eng::Screen& screen = platform.screen();
  if (screen.height() > 800) screen.request_resolution(screen.width() / 2, screen.height() / 2, true);
  platform.quality().shadow_cascades = 1;
  platform.quality().shadow_distance = 100;
}

void LightingControl::assign_probes() {
  LitMat->set_main_texture(LitProbe);
  AmbientMat->set_main_texture(AmbientProbe);
  EdgeLitMat->set_main_texture(EdgeLitProbe);
  SkyboxMat->set_texture("_Tex", SkyBoxMap);
}

void LightingControl::set_keyword(const char* keyword, bool on) {
  for (const eng::Asset<eng::Material>& m : modifiedMaterials) {
    if (!m) continue;
    if (on)
      m->enable_keyword(keyword);
    else
      m->disable_keyword(keyword);
  }
}

namespace {
// The keywords each listed material ends with, for dumps (null for an empty entry).
eng::Json listed_keywords(const LightingControl& c) {
  eng::Json out = eng::Json::array();
  for (const eng::Asset<eng::Material>& m : c.modifiedMaterials)
    out.push_back(m ? eng::Json(std::vector<std::string>(m->keywords.begin(), m->keywords.end())) : eng::Json());
  return out;
}
}  // namespace

void register_LightingControl(eng::Registry& r) {
  using T = LightingControl;
  r.add<T>()
      .field("AdvancedFog", &T::AdvancedFog)
      .field("LitProbe", &T::LitProbe)
      .field("AmbientProbe", &T::AmbientProbe)
      .field("EdgeLitProbe", &T::EdgeLitProbe)
      .field("SkyBoxMap", &T::SkyBoxMap)
      .field("mainSceneLight", &T::mainSceneLight)
      .field("modifiedMaterials", &T::modifiedMaterials)
      .field("LitMat", &T::LitMat)
      .field("AmbientMat", &T::AmbientMat)
      .field("EdgeLitMat", &T::EdgeLitMat)
      .field("SkyboxMat", &T::SkyboxMat)
      .readonly("material_keywords", &listed_keywords)
      .readonly("EnableShadows", [](const T& t) { return T::shared(t.world()).EnableShadows; })
      .readonly("EnableAdvancedAmbient", [](const T& t) { return T::shared(t.world()).EnableAdvancedAmbient; });
}

}  // namespace fa
