/*
 * Builds a small scene around a line_anatomy component and checks that picking a part by index
 * labels it and stretches a line from it to a fixed label point. The fixture wires the component's
 * fields and then runs one frame, so every test starts after start-up. The label is read right
 * after cartello_stradale, but the line points and the label's facing are read after one more
 * frame. A rejected index throws eng::MissingError, and the tests then check what stayed as it
 * was.
 */
#include "lessons/science/line_anatomy.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "science_world.hpp"

namespace {

using fa::line_anatomy;

// A model with three named parts, a label point, a hidden label and a turned camera.
struct Anatomy {
  Anatomy() {
    eng::SceneObject& body = t.make("corpo");
    const char* names[] = {"cuore", "polmoni", "fegato"};
    for (int i = 0; i < 3; ++i) {
      eng::SceneObject& p = t.make(names[i], &body);
      // The x coordinate equals the index, so a line start read back tells which part was used:
      // {2, 1, 0} can only be part 2.
      p.transform().set_local_position({float(i), 1, 0});
      part.push_back(&p);
    }
    end = &t.make("punto_etichetta");
    end->transform().set_local_position({5, 5, 5});
    label = &t.make("etichetta", nullptr, false).add<eng::Text3D>();
    label->text = "scena";
    camera = &t.make("camera").add<eng::Camera>();
    // Turned so that the later facing check cannot pass merely because label and camera both kept
    // an unrotated pose.
    camera->object().transform().set_local_euler({20, 45, 0});
    lesson = &t.make("anatomia").add<line_anatomy>();
    lesson->text_pro = label;
    lesson->linea_mat = line_mat;
    lesson->cam = camera;
    for (eng::SceneObject* p : part) lesson->start.push_back(&p->transform());
    lesson->end = &end->transform();
    // Has to come after the wiring, since start-up runs here. The fixture adds no LineRenderer, so
    // line() relies on the lesson having put one on its own object.
    t.frames(1);
  }
  eng::LineRenderer& line() { return lesson->object().get<eng::LineRenderer>(); }
  std::vector<eng::Vec3> points() { return {line().positions().begin(), line().positions().end()}; }

  test::ScienceWorld t;
  eng::Asset<eng::Material> line_mat = eng::Asset<eng::Material>::make("anatomia_linea");
  std::vector<eng::SceneObject*> part;
  eng::SceneObject* end;
  eng::Text3D* label;
  eng::Camera* camera;
  line_anatomy* lesson;
};

const std::vector<eng::Vec3> kDefaultPoints = {{0, 0, 0}, {0, 0, 1}};

TEST(LineAnatomy, StartUpMakesThePointerLine) {
  Anatomy a;
  eng::LineRenderer& l = a.line();
  EXPECT_EQ(l.corner_vertices, 2);
  EXPECT_FLOAT_EQ(l.start_width, 0.3f);
  EXPECT_FLOAT_EQ(l.end_width, 0.5f);
  EXPECT_EQ(l.material, a.line_mat);
  EXPECT_EQ(l.start_color(), eng::Color::white());
  EXPECT_EQ(l.end_color(), eng::Color::white());
  a.t.frames(3);
  EXPECT_EQ(a.points(), kDefaultPoints);  // nothing chosen yet
  EXPECT_FALSE(a.label->object().active_self());
}

TEST(LineAnatomy, ChoosingPartTwoLabelsItAndDrawsTheLineToTheLabelPoint) {
  Anatomy a;
  a.lesson->cartello_stradale(2);
  EXPECT_TRUE(a.label->object().active_self());
  EXPECT_EQ(a.label->text, "fegato");
  EXPECT_EQ(a.t.world.log().lines().back().text, "2");
  a.t.frames(1);
  EXPECT_EQ(a.points(), (std::vector<eng::Vec3>{{2, 1, 0}, {5, 5, 5}}));
  eng::Vec3 facing = a.label->object().transform().forward();
  eng::Vec3 camera_facing = a.camera->object().transform().forward();
  EXPECT_LT(eng::angle_between(facing, camera_facing), 1e-3f);
  // The line follows the part from frame to frame.
  a.part[2]->transform().set_local_position({3, 3, 3});
  a.t.frames(1);
  EXPECT_EQ(a.points()[0], (eng::Vec3{3, 3, 3}));
}

TEST(LineAnatomy, IndexNinetyNineLeavesTheUpdateSwitchedOff) {
  Anatomy a;
  EXPECT_THROW(a.lesson->cartello_stradale(99), eng::MissingError);
  // The field holds 99 although the call threw, and two more frames still leave the line at its
  // default points.
  EXPECT_EQ(test::ScienceWorld::state(*a.lesson, "i"), 99);
  a.t.frames(2);
  EXPECT_EQ(a.points(), kDefaultPoints);
  EXPECT_FALSE(a.label->object().active_self());
  EXPECT_EQ(a.label->text, "scena");
}

TEST(LineAnatomy, AnIndexOutsideTheListKeepsThePartChosenBefore) {
  Anatomy a;
  a.lesson->cartello_stradale(1);
  // The list has three entries, so 5 is out of range, yet the line is still drawn from part 1 on
  // the next frame.
  EXPECT_THROW(a.lesson->cartello_stradale(5), eng::MissingError);
  a.t.frames(1);
  EXPECT_EQ(a.points()[0], (eng::Vec3{1, 1, 0}));
  EXPECT_EQ(a.label->text, "polmoni");
}

}  // namespace
