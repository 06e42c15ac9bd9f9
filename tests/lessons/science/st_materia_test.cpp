#include "lessons/science/st_materia.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "science_world.hpp"

namespace {

using fa::st_materia;
using Op = void (st_materia::*)();

// The lesson as the scene lays it out: the root holds the three models and both arrows.
struct Lesson {
  explicit Lesson(bool gas_active_at_start = true) {
    root = &t.make("Stati_materia");
    solid = &t.make("SOLIDO", root);
    liquid = &t.make("LIQUIDO", root);
    gas = &t.make("GASSOSO", root, gas_active_at_start);
    hot = &t.make("freccia_hot", root, false);
    cold = &t.make("freccia_cold", root, false);
    lesson = &t.make("materia").add<st_materia>();
    t.frames(1);
  }
  // A state no button leaves: models hidden and out of place, both arrows shown.
  void scramble() {
    for (eng::SceneObject* m : {solid, liquid, gas}) {
      m->set_active(false);
      m->transform().set_local_position({9, 9, 9});
    }
    hot->set_active(true);
    cold->set_active(true);
  }
  std::vector<bool> shown() const {
    return {solid->active_self(), liquid->active_self(), gas->active_self(), hot->active_self(), cold->active_self()};
  }

  test::ScienceWorld t;
  eng::SceneObject *root, *solid, *liquid, *gas, *hot, *cold;
  st_materia* lesson;
};

struct Case {
  const char* name;
  Op op;
  std::vector<bool> shown;                      // solid, liquid, gas, hot arrow, cold arrow
  std::optional<eng::Vec3> solid, liquid, gas;  // unset: the model keeps its place
};

const eng::Vec3 kFar{9, 9, 9};
const std::vector<Case> kCases = {
    {"btsolido", &st_materia::btsolido, {1, 0, 0, 0, 0}, eng::Vec3{0, -0.59f, 0}, {}, {}},
    {"btliquido", &st_materia::btliquido, {0, 1, 0, 0, 0}, {}, eng::Vec3{0, 0, 0}, {}},
    {"btgassoso", &st_materia::btgassoso, {0, 0, 1, 0, 0}, {}, {}, eng::Vec3{0, 0, 0}},
    {"btfusione", &st_materia::btfusione, {1, 1, 0, 1, 0}, eng::Vec3{0, -0.59f, 0.39f}, eng::Vec3{0, 0, -5.7f}, {}},
    {"btsolidificazione",
     &st_materia::btsolidificazione,
     {1, 1, 0, 0, 1},
     eng::Vec3{0, -0.59f, 0.39f},
     eng::Vec3{0, 0, -5.7f},
     {}},
    {"btevaporazione",
     &st_materia::btevaporazione,
     {0, 1, 1, 1, 0},
     {},
     eng::Vec3{0, 0, 0.39f},
     eng::Vec3{0, 0, -5.7f}},
    {"btcondensazione",
     &st_materia::btcondensazione,
     {0, 1, 1, 0, 1},
     {},
     eng::Vec3{0, 0, 0.39f},
     eng::Vec3{0, 0, -5.7f}},
    {"btsublimazione",
     &st_materia::btsublimazione,
     {1, 0, 1, 1, 0},
     eng::Vec3{0, -0.59f, 0.39f},
     {},
     eng::Vec3{0, 0, -5.7f}},
    // Deposition is the one placement that does not lower the solid.
    {"btbrinamento", &st_materia::btbrinamento, {1, 0, 1, 0, 1}, eng::Vec3{0, 0, 0.39f}, {}, eng::Vec3{0, 0, -5.7f}},
    // The overview hides nothing first: all three states in a row, no arrow.
    {"back_position",
     &st_materia::back_position,
     {1, 1, 1, 0, 0},
     eng::Vec3{0, -0.59f, 2},
     eng::Vec3{0, 0, -1.5f},
     eng::Vec3{0, 0, -5}},
};

void expect_place(const eng::SceneObject& model, const std::optional<eng::Vec3>& expected) {
  eng::Vec3 p = model.transform().local_position();
  eng::Vec3 want = expected.value_or(kFar);
  EXPECT_NEAR(p.x, want.x, 1e-6) << model.name();
  EXPECT_NEAR(p.y, want.y, 1e-6) << model.name();
  EXPECT_NEAR(p.z, want.z, 1e-6) << model.name();
}

TEST(StMateria, EachButtonSetsItsArrangementFromAnyStateAndAgainWhenPressedTwice) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Lesson l;
    for (int press = 0; press < 2; ++press) {
      l.scramble();
      if (press == 1) (l.lesson->*c.op)();  // a second press on top of the first
      (l.lesson->*c.op)();
      EXPECT_EQ(l.shown(), c.shown) << "press " << press + 1;
      expect_place(*l.solid, c.solid);
      expect_place(*l.liquid, c.liquid);
      expect_place(*l.gas, c.gas);
    }
  }
}

TEST(StMateria, AChangeAndItsReverseDifferOnlyInTheArrow) {
  Lesson l;
  l.lesson->btfusione();
  l.lesson->btsolidificazione();
  EXPECT_EQ(l.shown(), (std::vector<bool>{1, 1, 0, 0, 1}));
  expect_place(*l.solid, eng::Vec3{0, -0.59f, 0.39f});
  expect_place(*l.liquid, eng::Vec3{0, 0, -5.7f});
}

TEST(StMateria, AModelInactiveAtStartUpStopsSwitchingOffMidway) {
  Lesson l(/*gas_active_at_start=*/false);
  EXPECT_EQ(test::ScienceWorld::state(*l.lesson, "gassoso"), nullptr);
  l.gas->set_active(true);
  l.hot->set_active(true);
  l.cold->set_active(true);
  EXPECT_THROW(l.lesson->btfusione(), eng::MissingError);
  // Solid and liquid were hidden before the empty gas field; the arrows were not reached.
  EXPECT_EQ(l.shown(), (std::vector<bool>{0, 0, 1, 1, 1}));
}

TEST(StMateria, AMissingArrowStopsTheButtonAfterTheModels) {
  Lesson l;
  l.t.world.destroy(*l.cold);
  EXPECT_THROW(l.lesson->btsolido(), eng::MissingError);
  EXPECT_FALSE(l.solid->active_self());  // switching off stopped before the solid was shown
  EXPECT_FALSE(l.hot->active_self());
}

}  // namespace
