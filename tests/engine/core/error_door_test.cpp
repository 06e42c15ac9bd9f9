/*
 * Checks how errors thrown by behaviour code are caught and logged. In the first half, Faulty
 * throws from a chosen hook or callback, and a table of cases expects one line format for every
 * route into behaviour code. In the second half, Pointing uses an empty or dead reference in every
 * frame, and the log must say once which field it was and what was expected there. Every test
 * builds its own world and reads the result from that world's log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/components/audio_source.hpp"
#include "engine/components/camera.hpp"
#include "engine/components/image_target.hpp"
#include "engine/components/ui.hpp"
#include "engine/core/list.hpp"
#include "support/scene_builder.hpp"

namespace {

// Fails with a missing child in the hook it is told to, and on demand.
class Faulty : public eng::Behaviour {
 public:
  // This text opens the log line, so the expected strings below depend on it.
  static constexpr const char* kind = "Faulty";
  // The default empty name matches no hook, so such a Faulty throws only when fail() is called
  // from outside.
  explicit Faulty(std::string hook = {}) : fails_in(std::move(hook)) {}
  std::string fails_in;
  void activated() override { fail_in("activated"); }
  void start_up() override { fail_in("start_up"); }
  void per_frame() override { fail_in("per_frame"); }
  void late_per_frame() override { fail_in("late_per_frame"); }
  void after_camera_draw() override { fail_in("after_camera_draw"); }
  void gui_pass() override { fail_in("gui_pass"); }
  void destroyed() override { fail_in("destroyed"); }
  // The test objects have no children, so asking for child 19 raises the error whose text the test
  // expects: "child 19 of 'faulty' (it has 0)".
  void fail() { object().child(19); }
  // Waits a frame before failing, so the error comes up when the sequence is resumed and not
  // inside the start_sequence() call.
  eng::Sequence failing() {
    co_await eng::next_frame();
    fail();
  }

 private:
  void fail_in(const char* hook) {
    if (fails_in == hook) fail();
  }
};

// One route into behaviour code. Either hook names the override that throws, or hook is empty and
// trigger sets up a callback that throws.
struct DoorCase {
  const char* name;
  const char* hook;  // the hook that fails, if any
  std::function<void(test::TestWorld&, Faulty&)> trigger;
  // The name of the route exactly as it must appear in the log line.
  const char* door;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.name; }

// Trigger for the hooks that run by themselves once frames pass; the Faulty already knows which
// one has to fail.
void frames(test::TestWorld& t, Faulty&) { t.frames(2); }

const DoorCase kDoors[] = {
    {"ActivationHook", "activated", frames, "activation hook"},
    {"StartUpHook", "start_up", frames, "start-up hook"},
    {"PerFrameHook", "per_frame", frames, "per-frame hook"},
    {"LatePerFrameHook", "late_per_frame", frames, "late per-frame hook"},
    {"AfterCameraDrawHook", "after_camera_draw", frames, "after-camera-draw hook"},
    {"GuiPass", "gui_pass", frames, "GUI pass"},
    {"DestructionHook", "destroyed", [](test::TestWorld& t, Faulty& f) { t.world.destroy(f.object()); },
     "destruction hook"},
    {"TimedSequence", "",
     [](test::TestWorld& t, Faulty& f) {
       f.start_sequence(f.failing());
       t.frames(2);
     },
     "timed sequence"},
    {"UiBinding", "",
     [](test::TestWorld& t, Faulty& f) {
       auto& button = t.make("Bottone").add<eng::Button>();
       // The label given here becomes part of the logged route, and the last argument is the owner
       // whose kind and path are named. The plain listener in the next case has no label and is
       // logged as just "listener".
       button.on_click.bind([&f] { f.fail(); }, "Faulty.fail", &f);
       button.click();
     },
     "UI binding Faulty.fail"},
    {"CodeListener", "",
     [](test::TestWorld& t, Faulty& f) {
       auto& button = t.make("Bottone").add<eng::Button>();
       button.on_click.add_listener(f, [&f] { f.fail(); });
       button.click();
     },
     "listener"},
    {"TrackingStatusHandler", "",
     [](test::TestWorld& t, Faulty& f) {
       auto& target = t.make("pagina").add<eng::ImageTarget>();
       // Has to equal the name passed to report_status() below, since the report reaches its
       // target by that name.
       target.target_name = "PAG-03-04";
       auto& tracker = t.world.platform().tracker();
       // The handler runs inside the report call, so no frame is needed; the world's log is passed
       // along to receive the error.
       tracker.register_status_handler(f, target, [&f](eng::TrackingStatus, eng::TrackingStatus) { f.fail(); });
       tracker.report_status(t.world.log(), "PAG-03-04", eng::TrackingStatus::tracked);
     },
     "tracking status handler"},
    {"TrackerStartCallback", "",
     [](test::TestWorld& t, Faulty& f) {
       t.world.platform().tracker().register_started(f, [&f] { f.fail(); });
       t.world.platform().tracker().report_started(t.world.log());
     },
     "tracker start callback"},
    {"TrackerPauseCallback", "",
     [](test::TestWorld& t, Faulty& f) {
       t.world.platform().tracker().register_paused(f, [&f](bool) { f.fail(); });
       t.world.platform().tracker().report_paused(t.world.log(), true);
     },
     "tracker pause callback"},
};

class ErrorDoor : public testing::TestWithParam<DoorCase> {};

// Whichever door behaviour code is called through, its error is one line naming the
// behaviour's kind, its object's path, the door and the error, and the frame goes on.
TEST_P(ErrorDoor, LogsOneLineNamingKindPathDoorAndError) {
  const DoorCase& c = GetParam();
  test::TestWorld t;
  // Gives the after-camera-draw case a camera that draws.
  t.make("camera").add<eng::Camera>();
  // A parent object makes the expected path two levels deep, which shows that the whole path is
  // logged and not just the object's name.
  eng::SceneObject& holder = t.make("holder");
  Faulty& faulty = t.make("faulty", &holder).add<Faulty>(c.hook);
  // The reference to faulty must not be used after this line, because the DestructionHook case
  // destroys its object.
  c.trigger(t, faulty);
  // One more frame, to show that the world still runs after the error.
  t.frames(1);
  std::vector<std::string> errors;
  for (auto& line : t.world.log().lines())
    if (line.level == eng::LogLevel::error) errors.push_back(line.text);
  // Stops the test here if nothing was logged, since front() on an empty vector is undefined.
  ASSERT_FALSE(errors.empty());
  // Just the first error is compared, so a hook that fails again in a later frame does not matter.
  EXPECT_EQ(errors.front(), std::string("Faulty on 'holder/faulty', ") + c.door + ": child 19 of 'faulty' (it has 0)");
}

// The case name becomes part of the test name, so names in the table must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryDoor, ErrorDoor, testing::ValuesIn(kDoors),
                         [](const testing::TestParamInfo<DoorCase>& i) { return std::string(i.param.name); });

TEST(ErrorDoorOwners, AListenerWhoseOwnerIsGoneIsNamedByItsDoorAlone) {
  test::TestWorld t;
  auto& button = t.make("Bottone").add<eng::Button>();
  eng::SceneObject& owner = t.make("owner");
  // The callback captures nothing, so it can still run once its owner is gone.
  button.on_click.add_listener(owner.add<Faulty>(), [] { eng::missing("child 2 of 'x'"); });
  t.world.destroy(owner);
  // The listener is still called after the owner's destruction. Kind and path can no longer be
  // told, so the line starts with the route.
  button.click();
  ASSERT_FALSE(t.world.log().lines().empty());
  EXPECT_EQ(t.world.log().lines().back().text, "listener: child 2 of 'x'");
}

TEST(ErrorDoorOwners, AnErrorThatIsNoStandardExceptionIsStillCaught) {
  test::TestWorld t;
  auto& button = t.make("Bottone").add<eng::Button>();
  auto& faulty = t.make("faulty").add<Faulty>();
  // An int has no what() to print, so the handler has to catch everything and log "unknown error"
  // in place of a text.
  button.on_click.add_listener(faulty, [] { throw 7; });
  button.click();
  EXPECT_TRUE(t.logged("Faulty on 'faulty', listener: unknown error"));
}

// Uses, every frame, the reference its set-up picks; the fields are registered as a
// behaviour's are, so the log can name them.
class Pointing : public eng::Behaviour {
 public:
  static constexpr const char* kind = "Pointing";
  eng::Ref<eng::SceneObject> target;
  eng::Ref<eng::Text> label;
  eng::List<eng::Ref<eng::SceneObject>> points;
  eng::Asset<eng::AudioClip> clip;
  // Must be set before the first frame, since per_frame() calls it unconditionally and an empty
  // std::function throws an error of its own.
  std::function<void(Pointing&)> use;
  void per_frame() override { use(*this); }
};

// The strings given here are the field names that the log repeats, so they have to match the
// expected messages.
void register_pointing(eng::Registry& r) {
  r.add<Pointing>()
      .field("target", &Pointing::target)
      .field("label", &Pointing::label)
      .field("points", &Pointing::points)
      .field("clip", &Pointing::clip);
}

// arrange runs once, before the first frame, and leaves the reference empty or dead. use then runs
// in every frame and trips over it.
struct ReferenceCase {
  const char* name;
  std::function<void(test::TestWorld&, Pointing&)> arrange;
  std::function<void(Pointing&)> use;
  const char* error;  // after "Pointing on 'p', per-frame hook: "
};

void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }

void nothing(test::TestWorld&, Pointing&) {}

const ReferenceCase kReferences[] = {
    {"FieldNeverSet", nothing, [](Pointing& p) { p.target->name(); },
     "empty reference in field 'target': expected a scene object, none is set"},
    {"LookUpFoundNothing",
     [](test::TestWorld& t, Pointing& p) {
       // The parent exists and only the child is missing, so the message must give the full path
       // that was searched.
       t.make("a").add<eng::Camera>();
       p.target = t.world.find("a/b");
     },
     [](Pointing& p) { p.target->name(); },
     "empty reference in field 'target': expected the scene object at 'a/b', but no active object is there"},
    {"LookedUpObjectDestroyed",
     [](test::TestWorld& t, Pointing& p) {
       t.make("b");
       p.target = t.world.find("b");
       // The reference was good when it was taken. It still knows its path after the destruction,
       // and the message says "destroyed" instead of "empty".
       t.world.destroy(*t.world.find("b"));
     },
     [](Pointing& p) { p.target->name(); },
     "reference to a destroyed object in field 'target': expected the scene object at 'b', which was destroyed"},
    {"ComponentNeverSet", nothing, [](Pointing& p) { p.label->text(); },
     "empty reference in field 'label': expected a Text, none is set"},
    {"ComponentFromAPathDestroyed",
     [](test::TestWorld& t, Pointing& p) {
       auto& text = t.make("scritta").add<eng::Text>();
       // Built from a pointer and a path, so the message can name the component type as well as
       // the object it was on.
       p.label = eng::Ref<eng::Text>::at_path(&text, "scritta");
       t.world.destroy(text.object());
     },
     [](Pointing& p) { p.label->text(); },
     "reference to a destroyed object in field 'label': expected the Text on 'scritta', which was destroyed"},
    {"ListElement",
     [](test::TestWorld& t, Pointing& p) {
       // 'p' is the object that carries the behaviour, so element 0 works and the loop fails at
       // 'q'. Elements are counted from 0, hence "element 1".
       p.points = {t.world.find("p"), t.world.find("q")};
     },
     [](Pointing& p) {
       for (auto& point : p.points) point->name();
     },
     "empty reference in field 'points', element 1: expected the scene object at 'q', but no active object is there"},
    {"AssetNeverSet", nothing, [](Pointing& p) { p.clip->name.size(); }, "empty asset reference in field 'clip'"},
    {"TagLookUpFoundNothing", [](test::TestWorld& t, Pointing& p) { p.target = t.world.find_tagged("UICamera"); },
     [](Pointing& p) { p.target->name(); },
     "empty reference in field 'target': expected the scene object tagged 'UICamera', but no active object has "
     "that tag"},
    {"ReferenceThatIsNoField", nothing,
     [](Pointing& p) {
       // A local variable is not a registered field, so the message leaves out the field name but
       // keeps the searched path.
       eng::Ref<eng::SceneObject> local = p.world().find("altrove");
       local->name();
     },
     "empty reference: expected the scene object at 'altrove', but no active object is there"},
};

class References : public testing::TestWithParam<ReferenceCase> {};

// A reference used empty, in a hook that meets it every frame: one line, which names the
// field, the path the reference came from and what it expected.
TEST_P(References, AreNamedOnceWithTheirFieldAndWhatTheyExpected) {
  // Registers the field names; without them the log could not say which member was used.
  test::register_once<register_pointing>();
  const ReferenceCase& c = GetParam();
  test::TestWorld t;
  // The name 'p' is part of the expected line and is also looked up by the ListElement case.
  Pointing& p = t.make("p").add<Pointing>();
  p.use = c.use;
  c.arrange(t, p);
  // The same failure happens three times and must still give a single line.
  t.frames(3);
  std::vector<std::string> errors;
  for (auto& line : t.world.log().lines())
    if (line.level == eng::LogLevel::error) errors.push_back(line.text);
  // Compares the whole list, so a repeated or additional error fails the test too.
  EXPECT_EQ(errors, std::vector<std::string>{std::string("Pointing on 'p', per-frame hook: ") + c.error});
}

INSTANTIATE_TEST_SUITE_P(EveryKind, References, testing::ValuesIn(kReferences),
                         [](const testing::TestParamInfo<ReferenceCase>& i) { return std::string(i.param.name); });

// Once per cause: another reason is said again, and the same one is not repeated.
TEST(ReferencesOverTime, EachCauseIsSaidOnce) {
  test::register_once<register_pointing>();
  test::TestWorld t;
  Pointing& p = t.make("p").add<Pointing>();
  p.use = [](Pointing& self) { self.target->name(); };
  t.frames(2);                   // not set
  p.target = t.world.find("x");  // not found
  t.frames(2);
  // This is the first cause again, with another one in between. No third line is expected, so the
  // log must remember all causes already reported and not just the latest.
  p.target = nullptr;  // not set again
  t.frames(2);
  std::vector<std::string> errors;
  for (auto& line : t.world.log().lines())
    if (line.level == eng::LogLevel::error) errors.push_back(line.text);
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "Pointing on 'p', per-frame hook: empty reference in field 'target': expected a scene object, "
                        "none is set",
                        "Pointing on 'p', per-frame hook: empty reference in field 'target': expected the scene object "
                        "at 'x', but no active object is there"}));
}

}  // namespace
