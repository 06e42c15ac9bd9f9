#include "lessons/geometry/change_mat_geo.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/components/renderer.hpp"
#include "geometry_world.hpp"

namespace {

using MaterialRef = eng::Asset<eng::Material>;

// A figure of four parts with its normal material, and two groups of parts, each with its
// own behaviour and both highlighting with the same material.
struct Figure {
  Figure() {
    normal = MaterialRef::make("geometria_normale");
    highlight = MaterialRef::make("geometria_evidenzia");
    eng::SceneObject& figure = t.make("figura");
    for (int i = 0; i < 4; ++i) {
      eng::SceneObject& p = t.make("lato" + std::to_string(i), &figure);
      p.add<eng::Renderer>().set_material(normal);
      part.push_back(&p);
    }
    sides = group({part[0], part[1]}, all());
    base = group({part[2]}, {part[2], part[0], part[1], part[3]});
  }
  eng::List<eng::Ref<eng::SceneObject>> all() const { return {part[0], part[1], part[2], part[3]}; }
  fa::change_mat_geo* group(eng::List<eng::Ref<eng::SceneObject>> parts, eng::List<eng::Ref<eng::SceneObject>> whole) {
    auto& g = t.make("bottone").add<fa::change_mat_geo>();
    g.riferimento = std::move(parts);
    g.riferimento_totale = std::move(whole);
    g.materiale = highlight;
    g.vecchio_mat = normal;
    return &g;
  }
  MaterialRef slot(int i) const { return part[i]->get<eng::Renderer>().shared_material(); }
  // Per part: 0 normal, 1 highlighted (an own copy of the highlight with "_Mode" 2).
  std::vector<int> look() const {
    std::vector<int> out;
    for (int i = 0; i < 4; ++i) {
      MaterialRef m = slot(i);
      if (m == normal) {
        out.push_back(0);
      } else {
        EXPECT_NE(m, highlight) << "part " << i << " shares the highlight material";
        EXPECT_EQ(m->name, highlight->name);
        EXPECT_EQ(m->get_float("_Mode"), 2.0f);
        out.push_back(1);
      }
    }
    return out;
  }

  test::GeometryWorld t;
  MaterialRef normal, highlight;
  std::vector<eng::SceneObject*> part;
  fa::change_mat_geo* sides;
  fa::change_mat_geo* base;
};

TEST(change_mat_geo, HighlightsItsGroupOnItsOwnCopies) {
  Figure f;
  f.sides->cambia_mat();
  EXPECT_EQ(f.look(), (std::vector<int>{1, 1, 0, 0}));
  EXPECT_NE(f.slot(0), f.slot(1));                    // each part its own copy
  EXPECT_EQ(f.highlight->floats.count("_Mode"), 0u);  // the shared material is untouched
}

TEST(change_mat_geo, TheSecondGroupReplacesTheFirst) {
  Figure f;
  f.sides->cambia_mat();
  f.base->cambia_mat();
  EXPECT_EQ(f.look(), (std::vector<int>{0, 0, 1, 0}));
  f.sides->cambia_mat();
  EXPECT_EQ(f.look(), (std::vector<int>{1, 1, 0, 0}));
}

TEST(change_mat_geo, AnEmptyGroupRestoresTheWholeFigure) {
  Figure f;
  f.sides->cambia_mat();
  fa::change_mat_geo* none = f.group({}, f.all());
  none->cambia_mat();
  EXPECT_EQ(f.look(), (std::vector<int>{0, 0, 0, 0}));
}

TEST(change_mat_geo, ModeGoesOnThePartAtTheSameIndexOfTheWholeFigure) {
  Figure f;
  // The group is part 3, but element 0 of the whole figure is part 0.
  fa::change_mat_geo* odd = f.group({f.part[3]}, f.all());
  odd->cambia_mat();
  EXPECT_EQ(f.slot(3), f.highlight);
  EXPECT_NE(f.slot(0), f.normal);
  EXPECT_EQ(f.slot(0)->name, f.normal->name);
  EXPECT_EQ(f.slot(0)->get_float("_Mode"), 2.0f);
  EXPECT_EQ(f.normal->floats.count("_Mode"), 0u);
}

TEST(change_mat_geo, StopsAtTheFirstElementItLacks) {
  Figure f;
  // A whole figure shorter than the group: the first part is done, the second stops.
  fa::change_mat_geo* shorter = f.group({f.part[0], f.part[1]}, {f.part[0]});
  EXPECT_THROW(shorter->cambia_mat(), eng::MissingError);
  EXPECT_EQ(f.slot(0)->get_float("_Mode"), 2.0f);
  EXPECT_EQ(f.slot(1), f.highlight);

  // A part without a renderer stops the restore at that part.
  Figure g;
  g.sides->cambia_mat();
  eng::SceneObject& bare = g.t.make("senza_renderer");
  fa::change_mat_geo* broken = g.group({}, {g.part[0], &bare, g.part[1]});
  EXPECT_THROW(broken->cambia_mat(), eng::MissingError);
  EXPECT_EQ(g.slot(0), g.normal);
  EXPECT_NE(g.slot(1), g.normal);
}

}  // namespace
