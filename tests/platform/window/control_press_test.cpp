#include "platform/window/control_press.hpp"

#include <gtest/gtest.h>

#include "engine/components/ui.hpp"
#include "engine/components/ui_layout.hpp"
#include "support/scene_builder.hpp"

namespace fa {
namespace {

// A 400 × 800 screen with one canvas:
//   play    button  x 100..300, y 450..550 (centred, 100 above the middle)
//   top     button  x 150..250, y 470..570, a later sibling drawn over play
//   sound   toggle  x 10..110,  y 10..60 (bottom-left corner), under a disabled button
//   lingua  dropdown x 10..390, y 710..790 (stretched along the top)
//   panel/inner button x 310..350, y 110..150 (a panel in the bottom-right corner)
class ControlPress : public ::testing::Test {
 protected:
  ControlPress() {
    t.world.platform().screen().set_size(400, 800);
    canvas.add<eng::Canvas>();
    play = &button("play", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 100});
    top = &button("top", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 120});
    sound = &widget("sound", canvas, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 10}).add<eng::Toggle>();
    auto& disabled = button("disabled", canvas, {0, 0}, {0, 0}, {100, 50}, {10, 10});
    disabled.interactable = false;
    lingua = &widget("lingua", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {-20, 80}, {0, -10}).add<eng::Dropdown>();
    lingua->set_options({"Italiano", "English", "Deutsch"});
    auto& panel = widget("panel", canvas, {1, 0}, {1, 0}, {1, 0}, {100, 200}, {0, 100});
    inner = &button("inner", panel, {0, 0}, {0, 0}, {40, 40}, {10, 10});
    t.world.step();
  }
  eng::SceneObject& widget(const std::string& name, eng::SceneObject& parent, eng::Vec2 amin, eng::Vec2 amax,
                           eng::Vec2 pivot, eng::Vec2 size, eng::Vec2 pos) {
    auto& o = t.make(name, &parent);
    auto& rt = o.add<eng::RectTransform>();
    rt.anchor_min = amin, rt.anchor_max = amax, rt.pivot = pivot, rt.size = size;
    o.transform().set_local_position({pos.x, pos.y, 0});
    return o;
  }
  eng::Button& button(const std::string& name, eng::SceneObject& parent, eng::Vec2 anchor, eng::Vec2 pivot,
                      eng::Vec2 size, eng::Vec2 pos) {
    auto& b = widget(name, parent, anchor, anchor, pivot, size, pos).add<eng::Button>();
    b.on_click.add_listener(b, [this, name] { clicked.push_back(name); });
    return b;
  }
  std::string hit_name(float x, float y) {
    eng::SceneObject* o = eng::control_at(t.world, x, y);
    return o ? o->name() : "";
  }

  test::TestWorld t;
  eng::SceneObject& canvas = t.make("ui");
  eng::Button *play, *top, *inner;
  eng::Toggle* sound;
  eng::Dropdown* lingua;
  std::vector<std::string> clicked;
};

TEST_F(ControlPress, TheHitTestPicksTheTopmostControlUnderThePoint) {
  struct Case {
    float x, y;
    const char* control;
  };
  const Case cases[] = {
      {120, 460, "play"}, {299, 549, "play"},  {200, 500, "top"},    {200, 565, "top"},
      {50, 30, "sound"},  {20, 750, "lingua"}, {389, 711, "lingua"}, {330, 130, "inner"},
      {200, 300, ""},     {5, 5, ""},          {395, 750, ""},       {355, 130, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(hit_name(c.x, c.y), c.control) << c.x << "," << c.y;
}

TEST_F(ControlPress, InactiveControlsAndDisabledCanvasesAreNotHit) {
  top->object().set_active(false);
  EXPECT_EQ(hit_name(200, 500), "play");
  canvas.get<eng::Canvas>().enabled = false;
  EXPECT_EQ(hit_name(200, 500), "");
}

TEST_F(ControlPress, ACanvasSortedInFrontWinsOverOneMadeLater) {
  auto& front = t.make("front");
  front.add<eng::Canvas>().sort_order = 10;
  auto& behind = t.make("behind");
  behind.add<eng::Canvas>();
  button("front_button", front, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 800}, {0, 0});
  button("behind_button", behind, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 800}, {0, 0});
  EXPECT_EQ(hit_name(200, 300), "front_button");
}

TEST_F(ControlPress, AClickRunsTheButtonsListeners) {
  EXPECT_EQ(press_control_at(t.world, 120, 460), &play->object());
  EXPECT_EQ(press_control_at(t.world, 330, 130), &inner->object());
  EXPECT_EQ(clicked, (std::vector<std::string>{"play", "inner"}));
}

TEST_F(ControlPress, AClickOnNothingDoesNothing) {
  EXPECT_EQ(press_control_at(t.world, 200, 300), nullptr);
  EXPECT_TRUE(clicked.empty());
}

TEST_F(ControlPress, AClickFlipsTheToggleAndRunsItsEvent) {
  std::vector<bool> seen;
  sound->on_value_changed.add_listener(*sound, [&](bool on) { seen.push_back(on); });
  press_control_at(t.world, 50, 30);
  press_control_at(t.world, 50, 30);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_TRUE(sound->is_on());
}

// The list opens below the dropdown (y 710..790): entries of 80 pixels, the first at
// y 630..710, the second at 550..630, the third at 470..550.
TEST_F(ControlPress, AClickOpensTheDropdownsListAndAChoiceClosesIt) {
  std::vector<int> seen;
  lingua->on_value_changed.add_listener(*lingua, [&](int v) { seen.push_back(v); });
  EXPECT_EQ(press_control_at(t.world, 200, 750), &lingua->object());
  EXPECT_TRUE(lingua->expanded);
  EXPECT_TRUE(seen.empty());
  // The open list lies over the play button; the press chooses the third entry.
  EXPECT_EQ(press_control_at(t.world, 200, 500), &lingua->object());
  EXPECT_FALSE(lingua->expanded);
  EXPECT_EQ(seen, (std::vector<int>{2}));
  EXPECT_TRUE(clicked.empty());
}

TEST_F(ControlPress, APressOffTheOpenListClosesItAndPressesNothingElse) {
  press_control_at(t.world, 200, 750);
  EXPECT_EQ(press_control_at(t.world, 50, 30), &lingua->object());
  EXPECT_FALSE(lingua->expanded);
  EXPECT_EQ(lingua->value(), 0);
  EXPECT_TRUE(sound->is_on());
}

TEST_F(ControlPress, ADropdownWithoutEntriesStaysShut) {
  lingua->clear_options();
  EXPECT_EQ(press_control_at(t.world, 200, 750), &lingua->object());
  EXPECT_FALSE(lingua->expanded);
  EXPECT_EQ(lingua->value(), 0);
}

TEST_F(ControlPress, TheCaptionShowsTheChosenEntry) {
  auto& label = t.make("caption", &lingua->object()).add<eng::Text>();
  lingua->set_caption(label);
  EXPECT_EQ(label.text(), "Italiano");
  lingua->set_value(1);
  EXPECT_EQ(label.text(), "English");
  lingua->set_options({"Uno", "Due"});
  EXPECT_EQ(label.text(), "Due");
}

// A canvas laid out for 200 x 400 on this 400 x 800 screen: one canvas unit is two pixels,
// whichever side it matches; on a screen twice as wide, "fit" keeps the height's scale.
TEST_F(ControlPress, ACanvasWithAReferenceSizeScalesItsLayoutToTheScreen) {
  auto& scaled = t.make("scaled");
  auto& c = scaled.add<eng::Canvas>();
  c.reference_size = {200, 400};
  c.sort_order = 20;
  auto& corner = widget("corner", scaled, {1, 1}, {1, 1}, {1, 1}, {50, 25}, {-5, -5});
  struct Case {
    int sw, sh;
    const char* match;
    eng::Rect rect;
  };
  const Case cases[] = {
      {400, 800, "fit", {290, 740, 100, 50}},    {400, 800, "width", {290, 740, 100, 50}},
      {800, 800, "fit", {690, 740, 100, 50}},    {800, 800, "width", {580, 680, 200, 100}},
      {800, 800, "height", {690, 740, 100, 50}},
  };
  for (const Case& k : cases) {
    c.match = k.match;
    auto r = eng::screen_rect(corner, k.sw, k.sh);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, k.rect) << k.sw << "x" << k.sh << " " << k.match;
  }
}

// A scroll view (x 100..300, y 100..200) holding content 300 tall anchored at its top: the
// content's lower part shows as it scrolls, and a button scrolled out of the view cannot be
// pressed.
TEST_F(ControlPress, AScrollViewMovesItsContentAndHidesWhatLiesOutsideIt) {
  auto& view = widget("view", canvas, {0, 0}, {0, 0}, {0, 0}, {200, 100}, {100, 100});
  view.add<eng::ScrollView>();
  auto& content = widget("content", view, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {200, 300}, {0, 0});
  auto& deep = button("deep", content, {0.5f, 0}, {0.5f, 0}, {100, 50}, {0, 10});
  EXPECT_EQ(*eng::screen_rect(content, 400, 800), (eng::Rect{100, -100, 200, 300}));
  EXPECT_EQ(hit_name(200, 0), "");
  view.get<eng::ScrollView>().set_scroll(1);
  EXPECT_EQ(*eng::screen_rect(content, 400, 800), (eng::Rect{100, 100, 200, 300}));
  EXPECT_EQ(hit_name(200, 130), "deep");
  EXPECT_EQ(*eng::clip_rect(deep.object(), 400, 800), (eng::Rect{100, 100, 200, 100}));
}

TEST_F(ControlPress, TheWheelScrollsTheViewUnderThePointer) {
  auto& view = widget("view", canvas, {0, 0}, {0, 0}, {0, 0}, {200, 100}, {100, 100});
  auto& scroll = view.add<eng::ScrollView>();
  EXPECT_EQ(scroll_at(t.world, 150, 150, -3), &view);
  EXPECT_FLOAT_EQ(scroll.scroll(), 0.3f);
  scroll_at(t.world, 150, 150, 5);
  EXPECT_EQ(scroll.scroll(), 0);  // no further than the content's top
  EXPECT_EQ(scroll_at(t.world, 350, 150, -1), nullptr);
}

}  // namespace
}  // namespace fa
