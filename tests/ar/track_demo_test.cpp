/*
 * Checks the demo dispatcher, which dresses a header and shows a page when one particular target
 * is recognised. The fixture builds an overlay and two targets, each with its own dispatcher for
 * the same canvas, and runs a frame so that they start up. A test reports a tracking status under
 * a target's name and then reads active flags, the title's text and the bar's colour.
 */
#include "ar/track_demo.hpp"

#include <gtest/gtest.h>

#include <string>

#include "ar/register_ar.hpp"
#include "engine/core/registry.hpp"
#include "support/scene_builder.hpp"

namespace {

using eng::TrackingStatus;

// Two page targets with the demo dispatcher, and its overlay: the page group, a header
// with the bar (holding the title), a logo, a page line and the hint, and one more group
// the demo never touches.
class DemoScene : public ::testing::Test {
 protected:
  DemoScene() {
    eng::SceneObject& canvas_object = t.make("canvas_demo");
    canvas = &canvas_object.add<eng::Canvas>();
    // Creation order fixes the child positions: the page is child 0 of the canvas, the header
    // child 1 and the untouched group child 2; within the header the bar is child 0 and the hint
    // child 3. The handler looks children up by position, so moving one of these calls would lead
    // it to another object.
    page = &t.make("Pagina figure", &canvas_object, false);
    header = &t.make("Intestazione", &canvas_object);
    bar = &t.make("Barra", header, false);
    // A grey unlike the expected blue, so the test can tell that the handler set the colour.
    bar->add<eng::Image>().color = eng::Color{0.5f, 0.5f, 0.5f, 1};
    title = &t.make("Materia", bar, false);
    title->add<eng::Text>().set_text("");
    t.make("Logo", header);
    t.make("Pagine", header);
    hint = &t.make("Suggerimento", header);
    other_group = &t.make("Altro", &canvas_object);
    for (const char* name : {"PAG-29-30", "PAG-31-32"}) {
      eng::SceneObject& o = t.make(name);
      o.add<eng::ImageTarget>().target_name = name;
      o.add<fa::track_demo>().canvas_totale = canvas;
    }
    t.frames(1);
  }

  void report(const std::string& target, TrackingStatus s) {
    t.world.platform().tracker().report_status(t.world.log(), target, s);
  }
  void expect_untouched() const {
    EXPECT_FALSE(page->active_self());
    EXPECT_FALSE(bar->active_self());
    EXPECT_FALSE(title->active_self());
    EXPECT_TRUE(hint->active_self());
    EXPECT_EQ(title->get<eng::Text>().text(), "");
  }

  test::TestWorld t;
  eng::Canvas* canvas = nullptr;
  eng::SceneObject *page = nullptr, *header = nullptr, *bar = nullptr, *title = nullptr, *hint = nullptr,
                   *other_group = nullptr;
};

TEST_F(DemoScene, PageTwentyNineDressesTheHeaderAndShowsThePage) {
  report("PAG-29-30", TrackingStatus::tracked);
  EXPECT_FALSE(hint->active_self());
  EXPECT_TRUE(title->active());
  EXPECT_TRUE(bar->active());
  EXPECT_EQ(title->get<eng::Text>().text(), "GEOGRAFIA");
  // Channels run from 0 to 1, so 31 of 255 is about 0.1216 and 152 of 255 about 0.5961.
  eng::Color c = bar->get<eng::Image>().color;
  EXPECT_NEAR(c.r, 31 / 255.0, 1e-4);
  EXPECT_NEAR(c.g, 152 / 255.0, 1e-4);
  EXPECT_NEAR(c.b, 1.0, 1e-4);
  EXPECT_NEAR(c.a, 1.0, 1e-4);
  EXPECT_TRUE(page->active());
  // Nothing else of the overlay is touched.
  EXPECT_TRUE(header->child(1).active_self());
  EXPECT_TRUE(header->child(2).active_self());
  EXPECT_TRUE(other_group->active_self());
}

class DemoStatus : public DemoScene, public ::testing::WithParamInterface<TrackingStatus> {};

TEST_P(DemoStatus, EveryRecognisedStatusDressesTheHeader) {
  report("PAG-29-30", GetParam());
  EXPECT_EQ(title->get<eng::Text>().text(), "GEOGRAFIA");
  EXPECT_TRUE(page->active());
}

INSTANTIATE_TEST_SUITE_P(Statuses, DemoStatus,
                         ::testing::Values(TrackingStatus::detected, TrackingStatus::tracked, TrackingStatus::extended),
                         [](const auto& info) { return std::string(eng::to_text(info.param)); });

TEST_F(DemoScene, OtherPagesAndUnrecognisedStatusesChangeNothing) {
  // This target has a dispatcher and a recognised status, so only its name keeps the overlay
  // unchanged.
  report("PAG-31-32", TrackingStatus::tracked);
  report("PAG-29-30", TrackingStatus::limited);
  report("PAG-29-30", TrackingStatus::no_pose);
  expect_untouched();
}

TEST_F(DemoScene, LossKeepsTheHeaderAndHidesNoPage) {
  other_group->set_active(true);
  report("PAG-29-30", TrackingStatus::tracked);
  // Losing the target undoes nothing, and the other page's report that follows does not either.
  report("PAG-29-30", TrackingStatus::no_pose);
  report("PAG-31-32", TrackingStatus::tracked);
  EXPECT_TRUE(page->active());
  EXPECT_TRUE(bar->active());
  EXPECT_TRUE(other_group->active());
}

TEST_F(DemoScene, MissingTitleEndsTheHandlerAfterHidingTheHint) {
  // The title is the bar's only child, so the handler's lookup of child 0 fails. The hint is
  // already hidden by then and stays so; the bar and the page come later and are not reached.
  t.world.destroy(*title);
  t.world.flush_destroyed();
  report("PAG-29-30", TrackingStatus::tracked);
  EXPECT_FALSE(hint->active_self());
  EXPECT_FALSE(bar->active_self());
  EXPECT_FALSE(page->active_self());
  EXPECT_TRUE(t.logged("child 0 of 'Barra'"));
}

TEST_F(DemoScene, DumpShowsTheFieldsByTheirNames) {
  eng::Registry r;
  fa::register_ar(r);
  // References are dumped as the name of what they point to, here the target's page name and the
  // canvas object's name.
  eng::Json d = r.dump(t.world.objects_named("PAG-29-30").front()->get<fa::track_demo>());
  EXPECT_EQ(d["mTrackableBehaviour"], "PAG-29-30");
  EXPECT_EQ(d["canvas_totale"], "canvas_demo");
}

}  // namespace
