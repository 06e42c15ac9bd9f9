/*
 * Checks a behaviour that builds a gradient line at start-up and rewrites its points each frame as
 * a travelling sine wave. Point i lies at x = i * 0.5 and y = sin(time + i), in plain coordinates
 * that do not depend on the object's position. The tests set the public fields before the first
 * frame, since start-up reads them to make the line.
 */
#include "lessons/geometry/linea.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/components/line_renderer.hpp"
#include "geometry_world.hpp"

namespace {

struct Wave {
  explicit Wave(int points = 20) {
    holder = &t.make("onda");
    holder->transform().set_world_position({5, 5, 5});  // the wave ignores where it sits
    wave = &holder->add<fa::linea>();
    wave->lengthOfLineRenderer = points;
  }
  eng::LineRenderer& drawn() const { return holder->get<eng::LineRenderer>(); }

  test::GeometryWorld t;
  eng::SceneObject* holder;
  fa::linea* wave;
};

TEST(linea, DefaultsAreYellowToRedWithTwentyPoints) {
  fa::linea fresh;
  EXPECT_EQ(fresh.c1, eng::Color::from_bytes(255, 235, 4));
  EXPECT_EQ(fresh.c2, (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(fresh.lengthOfLineRenderer, 20);
}

TEST(linea, MakesAnAdditiveOpaqueGradientLine) {
  Wave w;
  // Alphas of 0.2 and 0 would show up in the gradient if they were used; its two alpha keys are
  // expected to be 1 instead.
  w.wave->c1 = {0, 1, 0, 0.2f};  // the alphas of the colours play no part
  w.wave->c2 = {0, 0, 1, 0};
  w.t.frames(1);
  eng::LineRenderer& l = w.drawn();
  ASSERT_TRUE(l.material);
  EXPECT_EQ(l.material->shader, "Particles/Additive");
  EXPECT_FLOAT_EQ(l.width_multiplier, 5.2f);
  EXPECT_EQ(l.position_count(), 20);
  const eng::Gradient& g = l.color_gradient();
  ASSERT_EQ(g.colors.size(), 2u);
  EXPECT_EQ(g.colors[0].color, w.wave->c1);
  EXPECT_EQ(g.colors[0].time, 0.0f);
  EXPECT_EQ(g.colors[1].color, w.wave->c2);
  EXPECT_EQ(g.colors[1].time, 1.0f);
  ASSERT_EQ(g.alphas.size(), 2u);
  EXPECT_EQ(g.alphas[0].alpha, 1.0f);
  EXPECT_EQ(g.alphas[0].time, 0.0f);
  EXPECT_EQ(g.alphas[1].alpha, 1.0f);
  EXPECT_EQ(g.alphas[1].time, 1.0f);
  EXPECT_EQ(l.start_color().a, 1.0f);
  EXPECT_EQ(l.end_color().a, 1.0f);
}

TEST(linea, PointsOfTheWaveAtTimeZeroAndLater) {
  Wave w;
  w.t.frames(1);  // the first frame runs at time 0
  const eng::LineRenderer& l = w.drawn();
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    // The last point, i = 19, is therefore at x = 9.5, without the holder's offset of 5.
    EXPECT_FLOAT_EQ(l.position(i).x, i * 0.5f);
    EXPECT_NEAR(l.position(i).y, std::sin(static_cast<float>(i)), 1e-6);
    EXPECT_EQ(l.position(i).z, 0);
  }
  w.t.frames(30);
  // World time still reads as the time of the last frame run, so it gives the phase that frame
  // used; point 3 is then sin(t + 3).
  float t = static_cast<float>(w.t.world.time());
  EXPECT_NEAR(l.position(3).y, std::sin(t + 3), 1e-5);
}

TEST(linea, OnePointOrNone) {
  struct Case {
    int points;
    long count;
  };
  // A negative count behaves like zero and gives an empty line rather than an error.
  for (Case c : {Case{1, 1}, Case{0, 0}, Case{-3, 0}}) {
    SCOPED_TRACE(c.points);
    Wave w(c.points);
    // Several frames make the time nonzero, so the single point is checked against a moving sin(t)
    // and not just sin(0) = 0.
    w.t.frames(16);
    EXPECT_EQ(w.drawn().position_count(), c.count);
    if (c.count == 1) {
      float t = static_cast<float>(w.t.world.time());
      EXPECT_EQ(w.drawn().position(0).x, 0);
      EXPECT_NEAR(w.drawn().position(0).y, std::sin(t), 1e-6);
    }
  }
}

TEST(linea, WithoutALineOnItsObjectTheUpdateStops) {
  test::GeometryWorld t;
  fa::linea& wave = t.make("senza_linea").add<fa::linea>();
  EXPECT_THROW(wave.per_frame(), eng::MissingError);  // not started: no line renderer yet
}

}  // namespace
