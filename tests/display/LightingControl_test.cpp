/*
 * Checks what fa::LightingControl applies when it starts up: display settings, extra savings on
 * mobile, probe and sky textures, and shader keywords on the listed materials. Lighting builds the
 * world and one control, and the work happens in the first frames() call, so a test can still
 * change fields, shared switches or materials before it. The steps run in a fixed order and an
 * error ends the rest, which the last two tests use to pin that order down.
 */
#include "display/LightingControl.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "display_world.hpp"
#include "engine/components/light.hpp"
#include "engine/components/texture.hpp"

namespace {

using MaterialRef = eng::Asset<eng::Material>;
using TextureRef = eng::Asset<eng::Texture>;

struct Lighting {
  explicit Lighting(bool mobile = false, int w = 1080, int h = 1920) {
    t.world.platform().application().set_mobile(mobile);
    t.screen(w, h);
    light = &t.make("luce_principale");
    light->add<eng::Light>();
    for (const char* n : {"rig_a", "rig_b"}) listed.push_back(MaterialRef::make(n));
    control = add_control();
  }
  // Can be called again to get another start-up in the same world. The light and the materials are
  // shared between the controls, while the probe textures are new for each one.
  fa::LightingControl* add_control() {
    auto& c = t.make("luci").add<fa::LightingControl>();
    c.mainSceneLight = light;
    // The null entry in the middle checks that a gap in the list is skipped and that the material
    // after it is still handled.
    c.modifiedMaterials = {listed[0], nullptr, listed[1]};
    c.LitMat = lit;
    c.AmbientMat = ambient;
    c.EdgeLitMat = edge;
    c.SkyboxMat = sky;
    c.LitProbe = TextureRef::make(2, 2);
    c.AmbientProbe = TextureRef::make(2, 2);
    c.EdgeLitProbe = TextureRef::make(2, 2);
    c.SkyBoxMap = TextureRef::make(2, 2);
    return &c;
  }
  eng::Screen& screen() { return t.world.platform().screen(); }
  eng::Quality& quality() { return t.world.platform().quality(); }

  test::DisplayWorld t;
  eng::SceneObject* light;
  std::vector<MaterialRef> listed;
  // These initialisers run before the constructor body, which matters because add_control()
  // already copies the materials into the control.
  MaterialRef lit = MaterialRef::make("rig_lit"), ambient = MaterialRef::make("rig_ambient");
  MaterialRef edge = MaterialRef::make("rig_edge"), sky = MaterialRef::make("rig_sky");
  fa::LightingControl* control;
};

TEST(LightingControl, DisplaySettingsOnEveryPlatform) {
  for (bool mobile : {false, true}) {
    SCOPED_TRACE(mobile);
    Lighting l(mobile);
    l.t.frames(1);
    EXPECT_EQ(l.screen().sleep_timeout(), eng::Screen::kSleepNever);
    EXPECT_EQ(l.t.world.platform().application().target_frame_rate(), 30);
  }
}

TEST(LightingControl, MobileHalvesTallScreens) {
  struct Case {
    int w, h;
    bool halved;
    int rw, rh;
  };
  // Height alone decides, and the limit is exclusive: 1601 is halved to 800, but 800 itself is
  // left as it is. Integer division drops the odd pixel, so 1081 becomes 540.
  const Case cases[] = {
      {1080, 1920, true, 540, 960},
      {720, 1280, true, 360, 640},
      {1081, 1601, true, 540, 800},  // halves round towards zero
      {480, 800, false, 0, 0},       // 800 is not more than 800
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Lighting l(true, c.w, c.h);
    l.t.frames(1);
    auto& requested = l.screen().requested_resolution();
    // Stops here on a mismatch, so the checks below never read an empty optional.
    ASSERT_EQ(requested.has_value(), c.halved);
    if (c.halved) {
      EXPECT_EQ(requested->width, c.rw);
      EXPECT_EQ(requested->height, c.rh);
      EXPECT_TRUE(requested->fullscreen);
    }
    // Checked outside the branch above because the shadow savings apply on mobile even when the
    // screen is too small to be halved.
    EXPECT_EQ(l.light->get<eng::Light>().shadow_bias, 0.125f);
    EXPECT_EQ(l.quality().shadow_cascades, 1);
    EXPECT_EQ(l.quality().shadow_distance, 100);
  }
}

TEST(LightingControl, ASecondStartUpHalvesAgain) {
  Lighting l(true, 1440, 2560);
  l.t.frames(1);
  EXPECT_EQ(l.screen().height(), 1280);
  // The second control starts from the already reduced 720 x 1280. As 1280 is above 800 it halves
  // once more, to 360 x 640.
  l.add_control();
  l.t.frames(1);
  EXPECT_EQ(l.screen().width(), 360);
  EXPECT_EQ(l.screen().height(), 640);
  l.add_control();  // 640 is not above 800
  l.t.frames(1);
  EXPECT_EQ(l.screen().height(), 640);
}

TEST(LightingControl, NonMobileLeavesResolutionAndQualityAlone) {
  Lighting l(false);
  l.t.frames(1);
  EXPECT_FALSE(l.screen().requested_resolution());
  EXPECT_EQ(l.screen().height(), 1920);
  // This and the two quality values below are what the world has before any control runs; mobile
  // would turn them into 0.125, 1 and 100.
  EXPECT_EQ(l.light->get<eng::Light>().shadow_bias, 0.05f);
  EXPECT_EQ(l.quality().shadow_cascades, 4);
  EXPECT_EQ(l.quality().shadow_distance, 150);
  EXPECT_EQ(l.lit->main_texture(), l.control->LitProbe);  // the rest runs as everywhere
  EXPECT_TRUE(l.listed[0]->keyword_enabled("SHADOW_ON"));
}

TEST(LightingControl, ProbesAndSkyGoToTheirMaterials) {
  Lighting l;
  l.t.frames(1);
  EXPECT_EQ(l.lit->main_texture(), l.control->LitProbe);
  EXPECT_EQ(l.ambient->main_texture(), l.control->AmbientProbe);
  EXPECT_EQ(l.edge->main_texture(), l.control->EdgeLitProbe);
  EXPECT_EQ(l.sky->texture("_Tex"), l.control->SkyBoxMap);
}

TEST(LightingControl, KeywordsWithTheSwitchesAtTheirInitialValues) {
  Lighting l;
  // Switched off first, so that finding it active later proves that start-up turned it on.
  l.light->set_active(false);
  l.t.frames(1);
  for (auto& m : l.listed) {
    SCOPED_TRACE(m->name);
    EXPECT_EQ(m->keywords, (std::set<std::string>{"SHADOW_ON", "ADVAMBIENT_ON", "ADVFOG_ON"}));
  }
  EXPECT_TRUE(l.light->active_self());
  // The two Enable switches are shared by the world's controls, yet they appear in the dump of a
  // single one. The keywords come out in alphabetical order, with null kept in place for the empty
  // list entry.
  eng::Json dump = eng::Registry::global().dump(*l.control);
  EXPECT_EQ(dump.at("EnableShadows"), true);
  EXPECT_EQ(dump.at("EnableAdvancedAmbient"), true);
  EXPECT_EQ(dump.at("material_keywords"),
            eng::Json::parse(
                R"([["ADVAMBIENT_ON", "ADVFOG_ON", "SHADOW_ON"], null, ["ADVAMBIENT_ON", "ADVFOG_ON", "SHADOW_ON"]])"));
}

TEST(LightingControl, SwitchesOffDisableTheirKeywordsAndTheLight) {
  Lighting l;
  // The switches belong to the world rather than to one control, so they are set through shared()
  // and must be changed before the first frame.
  auto& s = fa::LightingControl::shared(l.t.world);
  s.EnableShadows = false;
  s.EnableAdvancedAmbient = false;
  // Enabled beforehand, so the test fails if start-up merely leaves the keywords alone instead of
  // removing them.
  for (auto& m : l.listed) {
    m->enable_keyword("SHADOW_ON");
    m->enable_keyword("ADVAMBIENT_ON");
  }
  l.t.frames(1);
  for (auto& m : l.listed) EXPECT_EQ(m->keywords, (std::set<std::string>{"ADVFOG_ON"}));
  EXPECT_FALSE(l.light->active_self());
}

TEST(LightingControl, TheFogPairAlwaysEndsWithOneOn) {
  struct Case {
    bool fog;
    std::set<std::string> before;
    const char* on;
    const char* off;
  };
  // The starting sets cover neither keyword, both, and the wrong one. Start-up must therefore
  // enable one of the pair and also disable the other: with fog off, {ADVFOG_ON} has to end as
  // {ADVFOG_OFF}.
  const Case cases[] = {
      {true, {}, "ADVFOG_ON", "ADVFOG_OFF"},
      {true, {"ADVFOG_ON", "ADVFOG_OFF"}, "ADVFOG_ON", "ADVFOG_OFF"},
      {false, {}, "ADVFOG_OFF", "ADVFOG_ON"},
      {false, {"ADVFOG_ON", "ADVFOG_OFF"}, "ADVFOG_OFF", "ADVFOG_ON"},
      {false, {"ADVFOG_ON"}, "ADVFOG_OFF", "ADVFOG_ON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.on) + " from " + std::to_string(c.before.size()));
    Lighting l;
    l.control->AdvancedFog = c.fog;
    for (auto& m : l.listed) m->keywords = c.before;
    l.t.frames(1);
    for (auto& m : l.listed) {
      EXPECT_TRUE(m->keyword_enabled(c.on));
      EXPECT_FALSE(m->keyword_enabled(c.off));
    }
  }
}

TEST(LightingControl, AMissingMaterialStopsAfterTheEarlierSteps) {
  Lighting l;
  // Using the empty material raises an error in the middle of start-up. The ambient probe and the
  // frame rate are set before that point, the sky texture and the keywords would come after it.
  l.control->EdgeLitMat = nullptr;
  l.t.frames(1);
  EXPECT_TRUE(l.t.logged("LightingControl on 'luci'"));
  EXPECT_EQ(l.ambient->main_texture(), l.control->AmbientProbe);
  EXPECT_FALSE(l.sky->texture("_Tex"));
  EXPECT_FALSE(l.listed[0]->keyword_enabled("SHADOW_ON"));
  EXPECT_EQ(l.t.world.platform().application().target_frame_rate(), 30);
}

TEST(LightingControl, AMobileLightWithoutLightComponentStopsFirst) {
  Lighting l(true);
  // The object exists but has no Light, so the mobile step fails when it wants to set the shadow
  // bias. That comes before the resolution request and the probes, so neither happens.
  l.control->mainSceneLight = &l.t.make("non_una_luce");
  l.t.frames(1);
  EXPECT_TRUE(l.t.logged("no Light on 'non_una_luce'"));
  EXPECT_FALSE(l.screen().requested_resolution());
  EXPECT_FALSE(l.lit->main_texture());
}

}  // namespace
