// Paths as scene files and scripts write them: names, paths, "#N" segments, inactive
// objects, and which object wins when several fit.
#include <gtest/gtest.h>

#include "scene_loader/object_lookup.hpp"
#include "support/scene_builder.hpp"

namespace {

// Under canvas stand two children named group, the inactive one first, each with a Titolo child,
// so a lookup of either name has two candidates that differ in order and activity.
class LookUp : public ::testing::Test {
 protected:
  LookUp() {
    canvas = &t.path("canvas");
    hidden = &t.make("group", canvas, false);
    t.make("Titolo", hidden);
    shown = &t.make("group", canvas);
    shown_title = &t.make("Titolo", shown);
  }
  test::TestWorld t;
  eng::SceneObject *canvas, *hidden, *shown, *shown_title;
};

TEST_F(LookUp, InAScenePathsStartAtARootAndTakeTheFirstInSceneOrder) {
  const eng::Scene& scene = *t.world.scenes().active_scene();
  EXPECT_EQ(fa::find_in_scene(scene, "canvas/group"), hidden);
  EXPECT_EQ(fa::find_in_scene(scene, "/canvas/#1/Titolo"), shown_title);
  EXPECT_EQ(fa::find_in_scene(scene, "#0/#0/#0"), &hidden->child(0));
  EXPECT_EQ(fa::find_in_scene(scene, "group"), nullptr);
  // Malformed segments give null rather than a partial match, and so does an index out of range:
  // canvas has two children, so #9 fits none.
  for (const char* bad : {"", "canvas/", "canvas//group", "canvas/#9", "canvas/#-1", "canvas/#x"})
    EXPECT_EQ(fa::find_in_scene(scene, bad), nullptr) << bad;
}

TEST_F(LookUp, ScriptsFindAnyObjectByNameOrPathPreferringActiveOnes) {
  EXPECT_EQ(fa::find_loaded(t.world, "group"), shown);
  // Neither Titolo was itself switched off; the first loses because its parent is inactive.
  EXPECT_EQ(fa::find_loaded(t.world, "Titolo"), shown_title);
  EXPECT_EQ(fa::find_loaded(t.world, "group/Titolo"), shown_title);
  EXPECT_EQ(fa::find_loaded(t.world, "canvas/#0/Titolo"), &hidden->child(0));
  // A leading slash ties the path to a root, and group is not one.
  EXPECT_EQ(fa::find_loaded(t.world, "/group"), nullptr);
  EXPECT_EQ(fa::find_loaded(t.world, "/canvas/#1"), shown);
  // With both groups inactive, the first in scene order wins.
  shown->set_active(false);
  EXPECT_EQ(fa::find_loaded(t.world, "group"), hidden);
}

}  // namespace
