/*
 * Checks that each app component is registered under its expected name, with its fields and
 * operations. One parameterised test takes a row per type and looks everything up in a registry
 * filled by register_app(). Fields are split by whether scene data may set them, so moving one
 * from one kind to the other fails the test.
 */
#include "app/register_app.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/registry.hpp"

namespace {

struct TypeFields {
  const char* type;
  std::vector<std::string> configured;  // settable from scene data
  std::vector<std::string> state;       // shown in dumps only
  std::vector<std::string> operations;
};

void PrintTo(const TypeFields& t, std::ostream* os) { *os << t.type; }

class Registration : public testing::TestWithParam<TypeFields> {
 protected:
  // Filled on first use, then shared by every case and never freed; the test only reads it.
  static eng::Registry& registry() {
    static eng::Registry* r = [] {
      auto* reg = new eng::Registry();
      fa::register_app(*reg);
      return reg;
    }();
    return *r;
  }
};

TEST_P(Registration, SceneDataAndDumpsSeeTheFieldsAndOperations) {
  const TypeFields& t = GetParam();
  const eng::TypeInfo* info = registry().find(t.type);
  // Has to stop the test on failure, because the type information is dereferenced next; the field
  // lookups below do the same.
  ASSERT_TRUE(info) << t.type;
  EXPECT_TRUE(info->behaviour);
  for (auto& name : t.configured) {
    const eng::FieldInfo* f = info->field(name);
    ASSERT_TRUE(f) << t.type << "." << name;
    EXPECT_TRUE(f->configurable) << t.type << "." << name;
  }
  for (auto& name : t.state) {
    const eng::FieldInfo* f = info->field(name);
    ASSERT_TRUE(f) << t.type << "." << name;
    // A state field must be registered and yet refuse scene data.
    EXPECT_FALSE(f->configurable) << t.type << "." << name;
  }
  for (auto& name : t.operations) EXPECT_TRUE(info->operation(name)) << t.type << "." << name;
}

// Only what a row lists is checked: a registered field or operation left out of it goes unnoticed.
// The type's name also serves as the test's name, so each type gets a single row.
INSTANTIATE_TEST_SUITE_P(
    App, Registration,
    testing::Values(
        TypeFields{"start", {"site"}, {"pannello"}, {"OpenUrl", "FaqUrl"}},
        TypeFields{"example", {"Loading_bar", "UpdateDelay"}, {"imageComp", "async"}, {"ButtonPLay", "LoadByIndex"}},
        TypeFields{"loadingbar", {"speed"}, {"rectComponent", "imageComp"}, {}},
        TypeFields{"close", {}, {}, {"back_home", "ClickEsci"}},
        TypeFields{"change_scena", {}, {}, {"apri_scena", "ClickEsci"}},
        TypeFields{"ApplicationManager", {}, {}, {"Quit"}},
        TypeFields{"PanelAnimator",
                   {"inAnim", "inAnimDuration", "inAnimEndPosition", "outAnim", "outAnimDuration", "outAnimEndPosition",
                    "startOffScreen", "AnimateInOnStart"},
                   {"animObject", "animState", "animStartPosition", "animationStartTime", "animationEndTime"},
                   {"StartAnimIn", "StartAnimOut"}},
        TypeFields{"text_anima", {"letterPaused", "message", "textComp"}, {}, {}},
        TypeFields{"fade", {"obj"}, {"canFade", "alphaColor", "timeToFade"}, {}},
        TypeFields{"ButtonScript", {"onInteract"}, {}, {"OnClick"}}, TypeFields{"audio_on_off", {}, {"m_Toggle"}, {}}),
    [](const testing::TestParamInfo<TypeFields>& i) { return std::string(i.param.type); });

}  // namespace
