/*
 * Places two objects, runs one frame and checks the angle that the behaviour measures between
 * their directions from the world origin, using x and y only. The angle is read from the
 * behaviour's saved state, and its text from the gui items or from a readout label. Most cases
 * build a new world, so an angle kept from an earlier case cannot hide a failure.
 */
#include "lessons/geometry/angle.hpp"

#include <gtest/gtest.h>

#include "engine/components/ui.hpp"
#include "engine/core/gui.hpp"
#include "geometry_world.hpp"

namespace {

// Two watched objects and the behaviour, on a page moved away from the origin so that
// world positions matter.
struct Protractor {
  Protractor() {
    eng::SceneObject& page = t.make("pagina");
    first = &t.make("primo", &page);
    second = &t.make("secondo", &page);
    measure = &t.make("goniometro").add<fa::angle>();
    measure->m_MyObject = first;
    measure->m_MyOtherObject = second;
  }
  // Positions are set in world space, so the page's place does not matter. The frame is needed
  // because the angle is worked out in a hook, not on request.
  float measured(eng::Vec3 a, eng::Vec3 b) {
    first->transform().set_world_position(a);
    second->transform().set_world_position(b);
    t.frames(1);
    return test::GeometryWorld::state(*measure, "m_Angle").get<float>();
  }
  std::string label() {
    const auto& items = t.world.gui().items();
    // Empty when nothing was drawn, otherwise the text of the last item.
    return items.empty() ? "" : items.back().text;
  }

  test::GeometryWorld t;
  eng::SceneObject* first;
  eng::SceneObject* second;
  fa::angle* measure;
};

TEST(angle, MeasuresAtTheOriginInTheXYPlane) {
  struct Case {
    const char* what;
    eng::Vec3 a, b;
    float degrees;
  };
  // A direction of zero length gives 0. That covers an object at the origin and one straight above
  // it in z, since (0, 0, 5) becomes (0, 0) once z is dropped.
  const Case cases[] = {
      {"right angle", {2, 0, 0}, {0, 3, 0}, 90},
      {"opposite sides of the origin", {1, 1, 0}, {-2, -2, 0}, 180},
      {"one object at the origin", {0, 0, 0}, {1, 0, 0}, 0},
      {"one object above the origin, only z", {0, 0, 5}, {1, 2, 0}, 0},
      {"z is ignored", {1, 0, 7}, {1, 1, -3}, 45},
      {"same direction", {1, 1, 0}, {3, 3, 4}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Protractor p;
    EXPECT_NEAR(p.measured(c.a, c.b), c.degrees, 1e-3);
    // The order of the objects must not matter: the angle has no sign and stays between 0 and 180.
    Protractor swapped;
    EXPECT_NEAR(swapped.measured(c.b, c.a), c.degrees, 1e-3);
  }
}

TEST(angle, FollowsAMovingParent) {
  Protractor p;
  p.measured({1, 0, 0}, {1, 1, 0});
  // Only the parent moves, so the behaviour has to read world positions afresh. The angle was 45;
  // the first object now has no direction, which gives 0.
  p.first->parent()->transform().set_world_position({-1, 0, 0});  // first at the origin now
  p.t.frames(1);
  EXPECT_EQ(test::GeometryWorld::state(*p.measure, "m_Angle").get<float>(), 0);
}

TEST(angle, LabelReadsTheNumberInItsDefaultTextForm) {
  struct Case {
    eng::Vec3 b;
    const char* text;
  };
  // The last case is the arctangent of 1/2, written with seven significant digits; whole angles
  // get no decimal point.
  const Case cases[] = {
      {{0, 1, 0}, "Angle Between Objects90"},
      {{-1, 0, 0}, "Angle Between Objects180"},
      {{1, 0, 0}, "Angle Between Objects0"},
      {{2, 1, 0}, "Angle Between Objects26.56505"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Protractor p;
    p.measured({1, 0, 0}, c.b);
    ASSERT_EQ(p.t.world.gui().items().size(), 1u);
    const eng::GuiItem& item = p.t.world.gui().items()[0];
    EXPECT_EQ(item.kind, eng::GuiItem::Kind::label);
    EXPECT_EQ(item.rect, (eng::Rect{25, 25, 200, 40}));
    EXPECT_EQ(item.text, c.text);
  }
}

// With a readout label the angle is written there, in Italian, and the corner label is
// not drawn.
TEST(angle, AReadoutLabelShowsTheAngleInItalianInsteadOfTheCornerLabel) {
  struct Case {
    eng::Vec3 b;
    const char* text;
  };
  // One decimal at most, with a comma, and none for whole angles: 26.565 becomes 26,6. The last
  // case is about 179.94 degrees, which must read 179,9 and not round up to 180.
  const Case cases[] = {
      {{0, 1, 0}, "Angolo: 90\u00B0"},
      {{2, 1, 0}, "Angolo: 26,6\u00B0"},
      {{1, 0, 0}, "Angolo: 0\u00B0"},
      {{-1, 0.001f, 0}, "Angolo: 179,9\u00B0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Protractor p;
    auto& label = p.t.make("lettura").add<eng::Text>();
    // Set before the first frame, so the corner label is not drawn even once.
    p.measure->readout = label;
    p.measured({1, 0, 0}, c.b);
    EXPECT_EQ(label.text(), c.text);
    EXPECT_TRUE(p.t.world.gui().items().empty());
  }
}

TEST(angle, AMissingObjectKeepsTheLastAngle) {
  Protractor p;
  EXPECT_NEAR(p.measured({1, 0, 0}, {0, 1, 0}), 90, 1e-3);
  // With one object gone there is nothing to measure; both the stored number and the drawn label
  // must stay at 90.
  p.t.world.destroy(*p.second);
  p.t.frames(2);
  EXPECT_NEAR(test::GeometryWorld::state(*p.measure, "m_Angle").get<float>(), 90, 1e-3);
  EXPECT_EQ(p.label(), "Angle Between Objects90");
}

TEST(angle, NeverHavingBothObjectsShowsZero) {
  Protractor p;
  // Cleared before any frame, so no angle was ever measured and the label shows the initial 0.
  p.measure->m_MyOtherObject = nullptr;
  p.t.frames(1);
  EXPECT_EQ(p.label(), "Angle Between Objects0");
}

TEST(angle, NoLabelWhileInactive) {
  Protractor p;
  p.t.frames(1);
  p.measure->object().set_active(false);
  p.t.frames(1);
  // The first frame did draw a label, so this also shows that the gui items are renewed in each
  // frame.
  EXPECT_TRUE(p.t.world.gui().items().empty());
}

}  // namespace
