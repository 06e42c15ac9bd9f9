/*
 * Checks a behaviour that adds a line renderer to its own object at start-up and then copies the
 * world positions of two other objects into the line's two points each frame. A test adjusts its
 * Segment before the first frame if it needs a different start, because drawn() has nothing to
 * return until that frame has run.
 */
#include "lessons/geometry/line.hpp"

#include <gtest/gtest.h>

#include "engine/components/line_renderer.hpp"
#include "geometry_world.hpp"

namespace {

struct Segment {
  Segment() {
    a = &t.make("A");
    b = &t.make("B");
    holder = &t.make("segmento");
    joiner = &holder->add<fa::line>();
    joiner->object1 = a;
    joiner->object2 = b;
    joiner->mat = eng::Asset<eng::Material>::make("geometria_segmento");
    a->transform().set_world_position({1, 2, 3});
    b->transform().set_world_position({4, 5, 6});
  }
  eng::LineRenderer& drawn() const { return holder->get<eng::LineRenderer>(); }

  test::GeometryWorld t;
  eng::SceneObject *a, *b, *holder;
  fa::line* joiner;
};

TEST(line, MakesAThickLineWithCurvedEndsAtStartUp) {
  Segment s;
  s.t.frames(1);
  eng::LineRenderer& l = s.drawn();
  EXPECT_FLOAT_EQ(l.start_width, 1.1f);
  EXPECT_FLOAT_EQ(l.end_width, 1.2f);
  EXPECT_EQ(l.end_cap_vertices, 10);
  EXPECT_EQ(l.material, s.joiner->mat);
  EXPECT_EQ(s.holder->find_all<eng::LineRenderer>().size(), 1u);
}

TEST(line, EndsFollowTheObjects) {
  Segment s;
  s.t.frames(1);
  EXPECT_EQ(s.drawn().positions(), (eng::List<eng::Vec3>{{1, 2, 3}, {4, 5, 6}}));
  s.b->transform().set_world_position({-1, 0, 0});
  s.t.frames(1);
  EXPECT_EQ(s.drawn().position(1), eng::Vec3(-1, 0, 0));
}

TEST(line, KeepsItsLastPointsWhenAnEndIsMissing) {
  Segment s;
  s.t.frames(1);
  // A has moved too, yet point 0 stays at (1, 2, 3): one missing end stops both points from being
  // updated.
  s.a->transform().set_world_position({9, 9, 9});
  s.t.world.destroy(*s.b);
  s.t.frames(2);
  EXPECT_EQ(s.drawn().positions(), (eng::List<eng::Vec3>{{1, 2, 3}, {4, 5, 6}}));
}

TEST(line, NeverHavingBothEndsKeepsTheDefaultPoints) {
  Segment s;
  // Cleared before the first frame, so the points stay as a new renderer has them.
  s.joiner->object1 = nullptr;
  s.t.frames(2);
  EXPECT_EQ(s.drawn().positions(), (eng::List<eng::Vec3>{{0, 0, 0}, {0, 0, 1}}));
}

}  // namespace
