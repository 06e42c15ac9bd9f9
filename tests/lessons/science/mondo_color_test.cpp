/*
 * Checks that mondo_color swaps materials on a tree of renderers: a push puts newMat in every slot
 * of the active renderers at and below continente, and a restore puts vecchio_mat in those slots.
 * The fixture gives the four renderers different slot contents, so an untouched renderer can be
 * told from a written one.
 */
#include "lessons/science/mondo_color.hpp"

#include <gtest/gtest.h>

#include "engine/components/renderer.hpp"
#include "science_world.hpp"

namespace {

using Mat = eng::Asset<eng::Material>;
using Slots = eng::List<Mat>;

// A continent with three slots, an active part with one, and an inactive part (and its
// child) with two.
struct Continent {
  Continent() {
    eng::SceneObject& europa = t.make("europa");
    own = &europa.add<eng::Renderer>();
    own->set_materials({a, b, c});
    part = &t.make("italia", &europa).add<eng::Renderer>();
    part->set_materials({a});
    eng::SceneObject& hidden = t.make("islanda", &europa, false);
    off = &hidden.add<eng::Renderer>();
    off->set_materials({a, b});
    // Not made inactive itself, only placed under a hidden parent, so it shows that a renderer's
    // ancestors count as well as its own flag.
    off_child = &t.make("isola", &hidden).add<eng::Renderer>();
    off_child->set_materials({c});
    map = &t.make("mappa").add<fa::mondo_color>();
    map->continente = &europa;
    map->newMat = highlight;
    map->vecchio_mat = normal;
  }

  test::ScienceWorld t;
  Mat a = Mat::make("mondo_a"), b = Mat::make("mondo_b"), c = Mat::make("mondo_c");
  Mat highlight = Mat::make("mondo_evidenza"), normal = Mat::make("mondo_normale");
  eng::Renderer *own, *part, *off, *off_child;
  fa::mondo_color* map;
};

TEST(MondoColor, PushFillsEverySlotAndRestorePutsTheNormalMaterialEverywhere) {
  Continent k;
  k.map->continente_push();
  EXPECT_EQ(k.own->shared_materials(), (Slots{k.highlight, k.highlight, k.highlight}));
  EXPECT_EQ(k.part->shared_materials(), (Slots{k.highlight}));
  k.map->continente_ripristina();
  // The restore does not bring back a, b and c: one fixed material goes into all three slots, so
  // the original mix is lost.
  EXPECT_EQ(k.own->shared_materials(), (Slots{k.normal, k.normal, k.normal}));
  EXPECT_EQ(k.part->shared_materials(), (Slots{k.normal}));
}

TEST(MondoColor, RenderersOnInactiveDescendantsAreLeftAlone) {
  Continent k;
  k.map->continente_push();
  k.map->continente_ripristina();
  EXPECT_EQ(k.off->shared_materials(), (Slots{k.a, k.b}));
  EXPECT_EQ(k.off_child->shared_materials(), (Slots{k.c}));
}

TEST(MondoColor, AnEmptyContinentStopsTheOperation) {
  Continent k;
  k.map->continente = nullptr;
  EXPECT_THROW(k.map->continente_push(), eng::MissingError);
}

}  // namespace
