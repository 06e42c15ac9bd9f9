#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/components/camera.hpp"
#include "engine/components/image_target.hpp"
#include "engine/components/ui.hpp"
#include "support/scene_builder.hpp"

namespace {

// Fails with a missing child in the hook it is told to, and on demand.
class Faulty : public eng::Behaviour {
 public:
  static constexpr const char* kind = "Faulty";
  explicit Faulty(std::string hook = {}) : fails_in(std::move(hook)) {}
  std::string fails_in;
  void activated() override { fail_in("activated"); }
  void start_up() override { fail_in("start_up"); }
  void per_frame() override { fail_in("per_frame"); }
  void late_per_frame() override { fail_in("late_per_frame"); }
  void after_camera_draw() override { fail_in("after_camera_draw"); }
  void gui_pass() override { fail_in("gui_pass"); }
  void destroyed() override { fail_in("destroyed"); }
  void fail() { object().child(19); }
  eng::Sequence failing() {
    co_await eng::next_frame();
    fail();
  }

 private:
  void fail_in(const char* hook) {
    if (fails_in == hook) fail();
  }
};

struct DoorCase {
  const char* name;
  const char* hook;  // the hook that fails, if any
  std::function<void(test::TestWorld&, Faulty&)> trigger;
  const char* door;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.name; }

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
       target.target_name = "PAG-03-04";
       auto& tracker = t.world.platform().tracker();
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
  t.make("camera").add<eng::Camera>();
  eng::SceneObject& holder = t.make("holder");
  Faulty& faulty = t.make("faulty", &holder).add<Faulty>(c.hook);
  c.trigger(t, faulty);
  t.frames(1);
  std::vector<std::string> errors;
  for (auto& line : t.world.log().lines())
    if (line.level == eng::LogLevel::error) errors.push_back(line.text);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front(), std::string("Faulty on 'holder/faulty', ") + c.door + ": child 19 of 'faulty' (it has 0)");
}

INSTANTIATE_TEST_SUITE_P(EveryDoor, ErrorDoor, testing::ValuesIn(kDoors),
                         [](const testing::TestParamInfo<DoorCase>& i) { return std::string(i.param.name); });

TEST(ErrorDoorOwners, AListenerWhoseOwnerIsGoneIsNamedByItsDoorAlone) {
  test::TestWorld t;
  auto& button = t.make("Bottone").add<eng::Button>();
  eng::SceneObject& owner = t.make("owner");
  button.on_click.add_listener(owner.add<Faulty>(), [] { eng::missing("child 2 of 'x'"); });
  t.world.destroy(owner);
  button.click();
  ASSERT_FALSE(t.world.log().lines().empty());
  EXPECT_EQ(t.world.log().lines().back().text, "listener: child 2 of 'x'");
}

TEST(ErrorDoorOwners, AnErrorThatIsNoStandardExceptionIsStillCaught) {
  test::TestWorld t;
  auto& button = t.make("Bottone").add<eng::Button>();
  auto& faulty = t.make("faulty").add<Faulty>();
  button.on_click.add_listener(faulty, [] { throw 7; });
  button.click();
  EXPECT_TRUE(t.logged("Faulty on 'faulty', listener: unknown error"));
}

}  // namespace
