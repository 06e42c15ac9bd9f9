/*
 * Checks how tracker reports turn into visible pages, using a main scene built in code. A report
 * names an image target; the tracking component registered with it looks the name up in the page
 * table and switches overlay groups and page contents. The failure tests pin down the order of its
 * steps: hide the hint, show the page's overlay and then its content, then hide the other pages in
 * ascending order, overlay before content. A missing object ends the handler at that step, and
 * earlier changes stay.
 */
#include "ar/tracking.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ar/register_ar.hpp"
#include "engine/core/registry.hpp"
#include "support/scene_builder.hpp"

namespace {

using eng::TrackingStatus;

std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
std::string page_name(int i) { return "PAG-" + two_digits(3 + 2 * i) + "-" + two_digits(4 + 2 * i); }

// The main scene's frame: nineteen page targets, each with an inactive page content, and
// an overlay canvas with nineteen inactive groups and the shared group holding the hint.
// Two extra targets carry names outside the page table.
class MainScene : public ::testing::Test {
 protected:
  // The defaults give a complete scene; derived fixtures leave out the shared group or shorten the
  // target list to make the handler stop part-way.
  explicit MainScene(bool shared_group = true, int target_entries = 19) {
    canvas_object = &t.make("canvas_totale");
    canvas = &canvas_object->add<eng::Canvas>();
    // Creation order fixes the child indices the handler relies on: page groups are children 0 to
    // 18, so the shared group made below becomes child 19 and the hint its child 2.
    for (int i = 0; i < 19; ++i) t.make("Pagina " + page_name(i), canvas_object, false);
    for (int i = 0; i < 19; ++i) targets.push_back(&page_target(page_name(i), true));
    for (int i = 0; i < target_entries; ++i) list.push_back(&targets[i]->get<eng::ImageTarget>());
    if (shared_group) {
      eng::SceneObject& shared = t.make("Comune", canvas_object);
      t.make("Intestazione", &shared);
      t.make("Logo", &shared);
      t.make("Suggerimento", &shared);
    }
    for (eng::SceneObject* o : targets)
      o->get<fa::tracking>().Target = list, o->get<fa::tracking>().canvas_totale = canvas;
    for (const char* stray : {"PAG-41-42", "pag-03-04"}) {
      eng::SceneObject& o = page_target(stray, true);
      o.get<fa::tracking>().Target = list;
      o.get<fa::tracking>().canvas_totale = canvas;
    }
    // The tracking components register with their image targets by the end of this frame, so the
    // targets must be in place before it.
    t.frames(1);
  }

  // The content is the target's first child and starts inactive, since the handler reaches it as
  // child 0.
  eng::SceneObject& page_target(const std::string& name, bool with_image_target) {
    eng::SceneObject& o = t.make(name);
    if (with_image_target) o.add<eng::ImageTarget>().target_name = name;
    o.add<fa::tracking>();
    t.make("Contenuto " + name, &o, false);
    return o;
  }

  // Takes effect at once: the tests read the result without running another frame.
  void report(const std::string& target, TrackingStatus s) {
    t.world.platform().tracker().report_status(t.world.log(), target, s);
  }

  // Reads each group's own flag, whatever its parents' state, and leaves out child 19, the shared
  // group.
  std::vector<int> shown_overlays() const {
    std::vector<int> out;
    for (int i = 0; i < 19; ++i)
      if (canvas_object->child(i).active_self()) out.push_back(i);
    return out;
  }
  // Goes through `targets`, not `list`, so contents beyond the end of a shortened list are still
  // seen.
  std::vector<int> shown_contents() const {
    std::vector<int> out;
    for (int i = 0; i < 19; ++i)
      if (targets[i]->child(0).active_self()) out.push_back(i);
    return out;
  }
  // Needs the shared group, so it cannot be used in a scene built without one.
  bool hint_shown() const { return canvas_object->child(19).child(2).active_self(); }

  test::TestWorld t;
  eng::SceneObject* canvas_object = nullptr;
  eng::Canvas* canvas = nullptr;
  std::vector<eng::SceneObject*> targets;
  eng::List<eng::Ref<eng::ImageTarget>> list;
};

TEST(PageTable, OnlyDetectedTrackedAndExtendedCountAsRecognised) {
  EXPECT_FALSE(fa::is_recognised(TrackingStatus::no_pose));
  EXPECT_FALSE(fa::is_recognised(TrackingStatus::limited));
  EXPECT_TRUE(fa::is_recognised(TrackingStatus::detected));
  EXPECT_TRUE(fa::is_recognised(TrackingStatus::tracked));
  EXPECT_TRUE(fa::is_recognised(TrackingStatus::extended));
}

// Reports are sent in the order given, all to the same scene.
struct DispatchCase {
  const char* label;
  std::vector<std::pair<std::string, TrackingStatus>> reports;
  int shown;  // the one page shown afterwards, -1 for none
};

class Dispatch : public MainScene, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(Dispatch, LeavesExactlyTheLastRecognisedPageShown) {
  for (auto& [target, status] : GetParam().reports) report(target, status);
  std::vector<int> expected;
  if (GetParam().shown >= 0) expected.push_back(GetParam().shown);
  EXPECT_EQ(shown_overlays(), expected);
  EXPECT_EQ(shown_contents(), expected);
  // The hint goes exactly when some page has been shown; an ignored report must leave it visible.
  EXPECT_EQ(hint_shown(), GetParam().shown < 0);
  EXPECT_TRUE(canvas_object->active());
}

using S = TrackingStatus;
// The expected index is (first page - 3) / 2: PAG-17-18 gives 7 and PAG-39-40 gives 18. The two
// stray names do have registered targets in the scene, so their reports arrive and it is the page
// table that turns them down.
INSTANTIATE_TEST_SUITE_P(
    Reports, Dispatch,
    ::testing::Values(
        DispatchCase{"first_then_last", {{"PAG-03-04", S::tracked}, {"PAG-39-40", S::tracked}}, 18},
        DispatchCase{"last_then_first", {{"PAG-39-40", S::detected}, {"PAG-03-04", S::detected}}, 0},
        DispatchCase{"same_page_twice", {{"PAG-17-18", S::tracked}, {"PAG-17-18", S::tracked}}, 7},
        DispatchCase{"loss_keeps_page", {{"PAG-21-22", S::tracked}, {"PAG-21-22", S::no_pose}}, 9},
        DispatchCase{"tracked_then_extended", {{"PAG-09-10", S::tracked}, {"PAG-09-10", S::extended}}, 3},
        DispatchCase{"extended_alone", {{"PAG-27-28", S::extended}}, 12},
        DispatchCase{"limited_does_nothing", {{"PAG-07-08", S::limited}}, -1},
        DispatchCase{"no_pose_does_nothing", {{"PAG-07-08", S::no_pose}}, -1},
        DispatchCase{"limited_elsewhere_keeps_page", {{"PAG-05-06", S::tracked}, {"PAG-07-08", S::limited}}, 1},
        DispatchCase{"name_outside_table", {{"PAG-41-42", S::tracked}}, -1},
        DispatchCase{"name_compared_case_sensitively", {{"pag-03-04", S::tracked}}, -1},
        DispatchCase{"stray_name_after_page_keeps_page", {{"PAG-33-34", S::tracked}, {"PAG-41-42", S::tracked}}, 15}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(MainScene, HintStaysHiddenWhicheverPagesFollow) {
  // Page 4 comes twice, so returning to a page seen earlier is covered as well.
  for (int i : {4, 0, 18, 4, 11}) {
    report(page_name(i), TrackingStatus::tracked);
    EXPECT_EQ(shown_overlays(), std::vector<int>{i});
    EXPECT_EQ(shown_contents(), std::vector<int>{i});
    EXPECT_FALSE(hint_shown());
    // Losing the page must not bring the hint back.
    report(page_name(i), TrackingStatus::no_pose);
    EXPECT_FALSE(hint_shown());
  }
  // Only the hint goes: the rest of the shared group stays on screen.
  EXPECT_TRUE(canvas_object->child(19).active());
  EXPECT_TRUE(canvas_object->child(19).child(0).active());
  EXPECT_TRUE(canvas_object->child(19).child(1).active());
}

TEST_F(MainScene, HidesPagesTheSceneDataLeftShown) {
  // No report showed these pages, so the handler has to hide every other page, not just the last
  // one it showed. Index 5 is the reported page and must stay.
  for (int i : {2, 5, 16}) canvas_object->child(i).set_active(true), targets[i]->child(0).set_active(true);
  report("PAG-13-14", TrackingStatus::detected);
  EXPECT_EQ(shown_overlays(), std::vector<int>{5});
  EXPECT_EQ(shown_contents(), std::vector<int>{5});
}

TEST_F(MainScene, RecognitionDoesNotTouchTheChildrenOfAPage) {
  // Starts inactive inside the group for PAG-15-16, index 6; showing the group must leave the
  // button's own flag alone.
  eng::SceneObject& button = t.make("Bottone", &canvas_object->child(6), false);
  report("PAG-15-16", TrackingStatus::tracked);
  EXPECT_TRUE(canvas_object->child(6).active());
  EXPECT_FALSE(button.active_self());
}

TEST_F(MainScene, DumpShowsTheFieldsByTheirNames) {
  eng::Registry r;
  fa::register_ar(r);
  // References are dumped as object names, and a list as an array of them.
  eng::Json d = r.dump(targets[3]->get<fa::tracking>());
  EXPECT_EQ(d["mTrackableBehaviour"], "PAG-09-10");
  ASSERT_EQ(d["Target"].size(), 19u);
  EXPECT_EQ(d["Target"][0], "PAG-03-04");
  EXPECT_EQ(d["Target"][18], "PAG-39-40");
  EXPECT_EQ(d["canvas_totale"], "canvas_totale");
}

// A page target without an image target never registers: adding one later changes nothing.
TEST_F(MainScene, TargetWithoutImageTargetStaysInert) {
  eng::SceneObject& bare = page_target("Senza bersaglio", false);
  bare.get<fa::tracking>().Target = list;
  bare.get<fa::tracking>().canvas_totale = canvas;
  t.frames(1);
  eng::Registry r;
  fa::register_ar(r);
  // Null shows that the component found no image target during the frame above.
  EXPECT_TRUE(r.dump(bare.get<fa::tracking>())["mTrackableBehaviour"].is_null());

  // The page's own target answers to another name, so only the late one could react.
  targets[4]->get<eng::ImageTarget>().target_name = "PAG-11-12 spostato";
  bare.add<eng::ImageTarget>().target_name = "PAG-11-12";
  t.frames(1);
  report("PAG-11-12", TrackingStatus::tracked);
  EXPECT_TRUE(shown_overlays().empty());
  EXPECT_TRUE(hint_shown());
}

// Only the overlay's 19 page groups, no shared group: the hint is the first step, so the
// handler ends before changing anything.
class NoSharedGroup : public MainScene {
 protected:
  NoSharedGroup() : MainScene(false) {}
};

TEST_F(NoSharedGroup, MissingHintEndsTheHandlerBeforeAnyChange) {
  // Page 4 is shown but page 1 is reported, so either showing the new page or hiding the old one
  // would change the result.
  canvas_object->child(4).set_active(true);
  report("PAG-05-06", TrackingStatus::tracked);
  EXPECT_EQ(shown_overlays(), std::vector<int>{4});
  EXPECT_TRUE(shown_contents().empty());
  EXPECT_TRUE(t.logged("child 19 of 'canvas_totale'"));
}

// A `Target` list of ten entries: the handler gets as far as hiding overlay group 10.
class ShortTargetList : public MainScene {
 protected:
  ShortTargetList() : MainScene(true, 10) {
    // Everything starts shown, so what is still visible afterwards tells how far the hiding got.
    for (int i = 0; i < 19; ++i) canvas_object->child(i).set_active(true), targets[i]->child(0).set_active(true);
  }
};

TEST_F(ShortTargetList, MissingEntryEndsTheHandlerKeepingEarlierChanges) {
  report("PAG-09-10", TrackingStatus::tracked);
  EXPECT_FALSE(hint_shown());
  // Page 3 is the reported one. Hiding covers 0 to 9 except 3, then overlay 10; entry 10 of the
  // list is missing, so content 10 and everything from 11 on stay shown.
  std::vector<int> overlays{3, 11, 12, 13, 14, 15, 16, 17, 18};
  std::vector<int> contents{3, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  EXPECT_EQ(shown_overlays(), overlays);
  EXPECT_EQ(shown_contents(), contents);
  EXPECT_TRUE(t.logged("element 10 of a list of 10"));
}

TEST_F(ShortTargetList, PageBeyondTheListEndsAfterShowingItsOverlay) {
  // Undoes the fixture's setup, so that anything visible afterwards was shown by the handler.
  for (int i = 0; i < 19; ++i) canvas_object->child(i).set_active(false), targets[i]->child(0).set_active(false);
  // Index 14: its overlay is shown, then entry 14 is missing from the ten, and the handler ends
  // before hiding any page.
  report("PAG-31-32", TrackingStatus::tracked);
  EXPECT_FALSE(hint_shown());
  EXPECT_EQ(shown_overlays(), std::vector<int>{14});
  EXPECT_TRUE(shown_contents().empty());
}

TEST_F(MainScene, PageWithoutContentEndsTheHandlerThere) {
  eng::SceneObject& empty = t.make("Vuoto");
  empty.add<eng::ImageTarget>().target_name = "PAG-37-38";
  // Entry 2 exists but its object has no children, so the handler fails one step later than with a
  // short list, at the content.
  list[2] = &empty.get<eng::ImageTarget>();
  for (eng::SceneObject* o : targets) o->get<fa::tracking>().Target = list;
  for (int i = 0; i < 19; ++i) canvas_object->child(i).set_active(true);
  // Page 18 is shown first and succeeds; the failure comes while the other pages are being hidden.
  report("PAG-39-40", TrackingStatus::tracked);
  // Groups 0..2 were hidden before the content of entry 2 turned out to be missing.
  EXPECT_EQ(shown_overlays(), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
  EXPECT_TRUE(t.logged("child 0 of 'Vuoto'"));
}

}  // namespace
