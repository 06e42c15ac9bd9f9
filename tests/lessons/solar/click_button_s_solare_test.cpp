/*
 * Checks the solar system viewer, whose buttons show one model of a group and hide the rest. The
 * fixture builds the group with the first model visible, runs a start-up frame, and then tests
 * press operations and compare the indexes of the visible models. Models are picked by their
 * position in the group, so the order in which children are made matters.
 */
#include "lessons/solar/click_button_s_solare.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scene_builder.hpp"

namespace {

using Op = void (fa::click_button_s_solare::*)();

// The viewer's group of models; which child is shown depends only on the last button.
class Viewer : public ::testing::Test {
 protected:
  // Models are made in index order, so child i is "modello i".
  explicit Viewer(int models = 10) {
    group = &t.make("big_pianeti", &t.make("Contenuto"));
    for (int i = 0; i < models; ++i) t.make("modello " + std::to_string(i), group, i == 0);
    viewer = &t.make("viewer").add<fa::click_button_s_solare>();
    t.frames(1);
  }
  // The indexes of the visible models.
  std::vector<int> shown() const {
    // Reads each child's own flag, so the result stays the same when a parent of the group is
    // hidden.
    std::vector<int> out;
    for (long i = 0; i < group->child_count(); ++i)
      if (group->child(i).active_self()) out.push_back(static_cast<int>(i));
    return out;
  }
  // As a button would: an error ends the operation and goes to the log.
  void press(Op op) {
    // Catches the engine's missing-object error alone; another exception would still fail the
    // test.
    try {
      (viewer->*op)();
    } catch (const eng::MissingError& e) {
      t.world.log().error(e.what());
    }
  }

  test::TestWorld t;
  eng::SceneObject* group = nullptr;
  fa::click_button_s_solare* viewer = nullptr;
};

struct BodyCase {
  const char* name;
  Op op;
  int child;
};

// The second press checks that an operation also works when its own model is already the visible
// one.
class ViewerBody : public Viewer, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(ViewerBody, ShowsItsModelAlone) {
  press(GetParam().op);
  EXPECT_EQ(shown(), std::vector<int>{GetParam().child});
  press(GetParam().op);
  EXPECT_EQ(shown(), std::vector<int>{GetParam().child});
}

using V = fa::click_button_s_solare;
// The last argument names each case after its body; GoogleTest needs these names unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Bodies, ViewerBody,
    ::testing::Values(BodyCase{"whole_system", &V::riattiva_sistema_solare, 0},
                      BodyCase{"Mercurio", &V::mercurio_click, 1}, BodyCase{"Venere", &V::venere_click, 2},
                      BodyCase{"Terra", &V::terra_click, 3}, BodyCase{"Marte", &V::marte_click, 4},
                      BodyCase{"Giove", &V::giove_click, 5}, BodyCase{"Saturno", &V::saturno_click, 6},
                      BodyCase{"Urano", &V::urano_click, 7}, BodyCase{"Nettuno", &V::nettuno_click, 8},
                      BodyCase{"Sole", &V::sole_click, 9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Viewer, GoingFromOneBodyToAnotherLeavesOnlyTheSecond) {
  press(&V::terra_click);
  press(&V::giove_click);
  EXPECT_EQ(shown(), std::vector<int>{5});
}

TEST_F(Viewer, SwitchOffHidesEverythingAndAnyOperationShowsOneAgain) {
  press(&V::spegni_sistema_solare);
  EXPECT_TRUE(shown().empty());
  press(&V::riattiva_sistema_solare);
  EXPECT_EQ(shown(), std::vector<int>{0});
  press(&V::spegni_sistema_solare);
  press(&V::sole_click);
  EXPECT_EQ(shown(), std::vector<int>{9});
}

TEST_F(Viewer, HiddenGroupChangesNothing) {
  press(&V::marte_click);
  // Hiding the parent makes the group inactive, so the operations fail to find it and leave the
  // children's flags alone: Mars, child 4, stays marked as shown.
  group->parent()->set_active(false);
  press(&V::sole_click);
  press(&V::spegni_sistema_solare);
  EXPECT_EQ(shown(), std::vector<int>{4});
  EXPECT_TRUE(t.logged("no active 'big_pianeti'"));
}

TEST_F(Viewer, FindsTheGroupAtStartUp) {
  EXPECT_EQ(viewer->object().world().find("big_pianeti").get(), group);
  press(&V::TaskOnClick);
  EXPECT_TRUE(t.world.platform().application().quit_requested());
}

class ShortViewer : public Viewer {
 protected:
  // TEST_F builds fixtures without arguments, so a different model count needs its own class.
  ShortViewer() : Viewer(7) {}
};

TEST_F(ShortViewer, HidesWhatExistsAndShowsNothing) {
  // The seven models have indexes 0 to 6. Earth's own model, child 3, exists, but hiding runs on
  // to child 7 and fails there, before anything is shown. Child 3 is switched on first to prove
  // that it gets hidden.
  group->child(3).set_active(true);
  press(&V::terra_click);
  EXPECT_TRUE(shown().empty());
  EXPECT_TRUE(t.logged("child 7 of 'big_pianeti'"));
}

}  // namespace
