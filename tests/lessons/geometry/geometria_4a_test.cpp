/*
 * Calls the behaviour with a figure name and checks which of its direct children are left switched
 * on. The behaviour needs one frame to start up before it can be called. Each call sets all the
 * figures, so what an earlier call showed does not add up with the next.
 */
#include "lessons/geometry/geometria_4a.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry_world.hpp"

namespace {

// Figures "quadrato", "cerchio", "quadrato" under the behaviour's object; "cerchio" holds
// a grandchild named "quadrato".
struct Figures {
  Figures() {
    eng::SceneObject& set = t.make("figure");
    figures = &set.add<fa::geometria_4a>();
    for (const char* n : {"quadrato", "cerchio", "quadrato"}) figure.push_back(&t.make(n, &set));
    // Starts switched off, so a search that went below the direct children would switch it on and
    // be noticed.
    grandchild = &t.make("quadrato", figure[1], false);
  }
  std::vector<bool> shown() const {
    std::vector<bool> out;
    // Reads each figure's own flag, so the state of the parent has no influence.
    for (eng::SceneObject* f : figure) out.push_back(f->active_self());
    return out;
  }

  test::GeometryWorld t;
  fa::geometria_4a* figures;
  std::vector<eng::SceneObject*> figure;
  eng::SceneObject* grandchild;
};

TEST(geometria_4a, ShowsTheFiguresOfThatNameOnly) {
  struct Case {
    const char* name;
    std::vector<bool> shown;
  };
  const Case cases[] = {
      {"quadrato", {1, 0, 1}},                            // several figures share the name
      {"cerchio", {0, 1, 0}},  {"triangolo", {0, 0, 0}},  // no figure has it
      {"Cerchio", {0, 0, 0}},                             // exact case
      {"cerchi", {0, 0, 0}},                              // the whole name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Figures f;
    f.t.frames(1);
    // The name must match exactly and in full; a name that no figure has switches all of them off.
    f.figures->accendioggetto(c.name);
    EXPECT_EQ(f.shown(), c.shown);
    EXPECT_FALSE(f.grandchild->active_self());  // only direct children are figures
  }
}

TEST(geometria_4a, TheLastButtonWins) {
  Figures f;
  f.t.frames(1);
  f.figures->accendioggetto("cerchio");
  f.figures->accendioggetto("quadrato");
  // "cerchio", shown by the first call, is hidden again by the second.
  EXPECT_EQ(f.shown(), (std::vector<bool>{1, 0, 1}));
}

TEST(geometria_4a, BeforeStartUpACallChangesNothing) {
  Figures f;
  // No frame has run, so start-up has not happened. The call must throw before it touches a
  // figure, which leaves all three on.
  EXPECT_THROW(f.figures->accendioggetto("cerchio"), eng::MissingError);
  EXPECT_EQ(f.shown(), (std::vector<bool>{1, 1, 1}));
}

}  // namespace
