/*
 * Checks how scenes are loaded, replaced and refused, and how objects are looked up and copied.
 * The scene tests share a fixture with two registered scenes and half-second frames, so a load of
 * three seconds takes six steps. Failed loads must leave the running scene as it was and explain
 * themselves in the log. The look-up tests need no frames: changes of name, parent, activity or
 * existence count at once.
 */
#include <gtest/gtest.h>

#include "engine/components/ui.hpp"
#include "support/scene_builder.hpp"

namespace {

// Sits in the scene that its own load replaces, so the load that it waits for also destroys it.
class Loader : public eng::Behaviour {
 public:
  static constexpr const char* kind = "Loader";
  std::shared_ptr<eng::AsyncOperation> op;
  bool resumed = false;
  eng::Sequence load() {
    // Stored before the first wait. A sequence runs up to its first wait inside start_sequence, so
    // the operation can be read as soon as that call returns.
    op = world().scenes().load_async("main");
    co_await eng::until_done(op);
    resumed = true;
  }
  // The counter must be set before the object is destroyed, because it is written through without
  // a check.
  void destroyed() override { ++*destructions; }
  int* destructions = nullptr;
};

struct Scenes : testing::Test {
  Scenes() : world(eng::WorldOptions{.frame_time = 0.5}) {
    world.scenes().add_scene("start", [](eng::World& w, eng::Scene&) { w.create_object("menu"); });
    world.scenes().add_scene("main", [](eng::World& w, eng::Scene&) {
      auto& root = w.create_object("pages");
      // Inactive from the start, so find must miss it while its parent "pages" is found.
      w.create_object("page", &root).set_active(false);
    });
    world.scenes().set_async_duration(3);
    // Takes effect at once: "menu" can be found before any step.
    world.scenes().load("start");
  }
  eng::World world;
};

TEST_F(Scenes, AsyncLoadGrowsEvenlyThenReplacesTheLoadedScenes) {
  world.step();
  int destructions = 0;
  eng::Ref<eng::SceneObject> menu = world.find("menu");
  auto& l = menu->add<Loader>();
  l.destructions = &destructions;
  l.start_sequence(l.load());
  // A shared copy, because the Loader that holds the other one is destroyed when the load
  // completes.
  auto op = l.op;
  ASSERT_TRUE(op);
  world.step();
  EXPECT_FLOAT_EQ(op->progress(), 0.5f / 3);
  world.run_frames(4);
  // Five steps of half a second since the request, with the old scene still in place.
  EXPECT_FLOAT_EQ(op->progress(), 2.5f / 3);
  EXPECT_TRUE(menu);
  world.step();  // 3 s after the request: activated, the start scene destroyed
  EXPECT_TRUE(op->done);
  EXPECT_FALSE(menu);
  EXPECT_EQ(destructions, 1);
  EXPECT_EQ(world.scenes().active_scene()->name, "main");
  EXPECT_TRUE(world.find("pages"));
  EXPECT_FALSE(world.find("page"));
  // The clock restarts in the step that activates the new scene, so that step's own half second is
  // not counted.
  EXPECT_DOUBLE_EQ(world.time_since_scene_load(), 0);
}

TEST_F(Scenes, UnloadingTheLastSceneIsRefused) {
  // "start" is the only loaded scene, so unloading it would leave none.
  EXPECT_FALSE(world.scenes().unload("start"));
  EXPECT_TRUE(world.find("menu"));
}

TEST_F(Scenes, UnknownScenesAreEngineErrorsThatChangeNothing) {
  EXPECT_FALSE(world.scenes().load("nowhere"));
  EXPECT_FALSE(world.scenes().load_async("nowhere"));
  // Scenes can also be loaded by number; only two are registered, so 7 is out of range.
  EXPECT_FALSE(world.scenes().load(7));
  EXPECT_TRUE(world.find("menu"));
  EXPECT_TRUE(world.log().contains("scene 'nowhere' is not in the build list"));
}

TEST_F(Scenes, ASceneThatCannotBeBuiltLeavesTheOldOne) {
  // Fails after it has already created an object, so the loader must both remove "half" and keep
  // the old scene.
  world.scenes().add_scene("broken", [](eng::World& w, eng::Scene&) {
    w.create_object("half");
    throw std::runtime_error("bad file");
  });
  EXPECT_FALSE(world.scenes().load("broken"));
  EXPECT_TRUE(world.find("menu"));
  EXPECT_TRUE(world.objects_named("half").empty());
  EXPECT_TRUE(world.log().contains("cannot load scene 'broken': bad file"));
}

TEST(LookUps, FindOnlyActiveObjectsByNamePathAndTag) {
  test::TestWorld t;
  auto& label = t.path("Canvas/Main/Window/Label");
  t.path("Other/Label");
  label.set_tag("UICamera");
  EXPECT_EQ(t.world.find("Canvas/Main/Window/Label").get(), &label);
  // Without a leading slash the path may begin at any depth.
  EXPECT_EQ(t.world.find("Window/Label").get(), &label);
  EXPECT_EQ(t.world.find("/Canvas/Main/Window/Label").get(), &label);
  // A leading slash ties the first name to a root, and "Main" is not one.
  EXPECT_FALSE(t.world.find("/Main/Window/Label"));
  // Each step must be a direct child; "Main" cannot be left out.
  EXPECT_FALSE(t.world.find("Canvas/Window/Label"));
  EXPECT_EQ(t.world.find_tagged("UICamera").get(), &label);

  // The label's own flag stays on, but an inactive ancestor hides it from searches by path, name
  // and tag. A search for "Label" then gives the one under "Other".
  t.world.find("Canvas/Main")->set_active(false);
  EXPECT_FALSE(t.world.find("Canvas/Main/Window/Label"));
  EXPECT_FALSE(t.world.find_tagged("UICamera"));
  EXPECT_EQ(t.world.find("Label")->path(), "Other/Label");
  // Child look-ups see inactive children.
  auto canvas = t.world.find("Canvas");
  EXPECT_TRUE(canvas->child_named("Main"));
  EXPECT_EQ(&canvas->child(0), canvas->child_named("Main").get());
}

// Children are found through an index by name; it must follow renames, moves and
// destruction and keep child order among repeated names.
TEST(LookUps, RepeatedNamesResolveInChildOrderThroughRenamesAndMoves) {
  test::TestWorld t;
  auto& parent = t.path("P");
  auto& q = t.path("Q");
  auto& first = t.world.create_object("X", &parent);
  auto& second = t.world.create_object("X", &parent);
  auto& deep = t.world.create_object("Z", &second);
  EXPECT_EQ(t.world.find("P/X").get(), &first);
  EXPECT_EQ(parent.child_named("X").get(), &first);
  // The path tries every same-named child: only the second has a "Z".
  EXPECT_EQ(t.world.find("P/X/Z").get(), &deep);

  first.set_active(false);
  EXPECT_EQ(t.world.find("P/X").get(), &second);
  EXPECT_EQ(parent.child_named("X").get(), &first);  // named-child look-ups see inactive ones
  first.set_active(true);

  first.set_name("Y");
  // The rename must drop the old name as well as add the new one, or "P/X" would still give the
  // first child.
  EXPECT_EQ(t.world.find("P/X").get(), &second);
  EXPECT_EQ(t.world.find("P/Y").get(), &first);
  first.set_name("X");  // back in first place, though renamed after its sibling joined
  EXPECT_EQ(t.world.find("P/X").get(), &first);
  ASSERT_EQ(parent.children_named("X").size(), 2u);
  EXPECT_EQ(parent.children_named("X")[1], &second);

  // The whole subtree moves, so "Z" must be reachable through the new parent only.
  second.set_parent(&q);
  EXPECT_FALSE(t.world.find("P/X/Z"));
  EXPECT_EQ(t.world.find("Q/X/Z").get(), &deep);
  second.set_parent(&parent);  // joins at the end again
  EXPECT_EQ(parent.child_named("X").get(), &first);
  EXPECT_EQ(t.world.find("P/X/Z").get(), &deep);

  t.world.destroy(first);
  // No frame has run since the destroy call: the object leaves the look-ups at once.
  EXPECT_EQ(parent.child_named("X").get(), &second);
  t.world.destroy(second);
  EXPECT_FALSE(parent.child_named("X"));
  EXPECT_TRUE(parent.children_named("X").empty());
  EXPECT_FALSE(t.world.find("P/X/Z"));
}

TEST(Copies, CopyATemplateWithItsComponentsAndFields) {
  test::TestWorld t;
  // The inactive holder keeps the template out of the running scene while the template's own flag
  // stays on. The copy is not placed under the holder, so it is active straight away.
  auto& holder = t.make("templates", nullptr, false);
  auto& tpl = t.make("ray", &holder);
  tpl.transform().set_local_position({1, 2, 3});
  tpl.add<eng::Image>().set_fill_amount(0.25f);
  t.make("tip", &tpl);
  eng::SceneObject& copy = t.world.copy(tpl);
  EXPECT_TRUE(copy.active());
  EXPECT_EQ(copy.transform().world_position(), eng::Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(copy.get<eng::Image>().fill_amount(), 0.25f);
  EXPECT_EQ(copy.child(0).name(), "tip");
  EXPECT_NE(&copy.get<eng::Image>(), &tpl.get<eng::Image>());
}

}  // namespace
