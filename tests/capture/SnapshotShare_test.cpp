/*
 * Checks that a capture hides the menu canvas, renders the main camera into a target of its own,
 * writes PictureShare.png and brings the menu back, also when there is no camera or the write
 * fails. The fixture puts the behaviour on a child of the menu and adds a watcher that records the
 * canvas state in the GUI passes. Snapshot() alone changes nothing until frames run, so most tests
 * use snapshot(), which makes the request and advances the world. They then read the file, the
 * log, the dumped fields and the watcher's record.
 */
#include "capture/SnapshotShare.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "capture_fixture.hpp"
#include "engine/components/ui.hpp"
#include "engine/core/registry.hpp"
#include "engine/platform/file_store.hpp"

namespace {

using eng::Orientation;
using test::kBlue;
using test::kGreen;
using test::kRed;

// Writes down, in every GUI pass, whether the menu canvas is on.
class MenuWatcher : public eng::Behaviour {
 public:
  static constexpr const char* kind = "MenuWatcher";
  void gui_pass() override { seen.push_back(menu->enabled); }
  eng::Canvas* menu = nullptr;
  std::vector<bool> seen;
};

// Fails every write with a message of its own and leaves the disk untouched, so a test can look
// for that text in the log and for the earlier file.
class SnapshotRefusingStore : public eng::FileStore {
 public:
  bool write_all(const std::string&, const std::vector<uint8_t>&, std::string& error) override {
    error = "read-only file system";
    return false;
  }
};

class SnapshotShareTest : public test::CaptureTest {
 protected:
  // The menu canvas with the behaviour on a child, as the main scene has it.
  fa::SnapshotShare& make_snapshot(int screen_w = 1080, int screen_h = 1920) {
    // The size has to be set before the behaviour exists, because the screen's measures are stored
    // at creation and are not refreshed later.
    world().platform().screen().set_size(screen_w, screen_h);
    eng::SceneObject& menu_object = tw.make("Canvas_menu");
    menu = &menu_object.add<eng::Canvas>();
    auto& s = tw.make("Cattura", &menu_object).add<fa::SnapshotShare>();
    watcher = &tw.make("Watcher").add<MenuWatcher>();
    // Must be set before the first frame: the GUI pass follows this pointer without a check.
    watcher->menu = menu;
    // Besides running start-up, this frame adds an entry to the watcher's record, so tests that
    // compare the record clear it first.
    tw.frames(1);
    return s;
  }
  void snapshot(fa::SnapshotShare& s) {
    s.Snapshot();
    // The capture is complete after the first frame. The second is an ordinary one with the menu
    // showing, so hidden_frames() still gives 1.
    tw.frames(2);
  }
  std::string picture() const { return file("PictureShare.png"); }
  eng::Json dump(const fa::SnapshotShare& s) { return eng::Registry::global().dump(s); }
  // Adds 1 for each recorded false, so {true, false, true} gives 1. It needs the watcher from
  // make_snapshot(); a test that builds its own menu object cannot call it.
  int hidden_frames() const {
    int n = 0;
    for (bool on : watcher->seen) n += !on;
    return n;
  }

  eng::Canvas* menu = nullptr;
  MenuWatcher* watcher = nullptr;
};

struct SizeCase {
  const char* name;
  int created_w, created_h;  // the screen when the behaviour is created
  int capture_w, capture_h;  // the screen when the picture is taken
  Orientation orientation;
  int expect_w, expect_h;
};

class SnapshotSize : public SnapshotShareTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SnapshotSize, FollowsTheOrientationWithTheSizeStoredAtCreation) {
  const SizeCase& c = GetParam();
  main_camera(kRed);
  fa::SnapshotShare& s = make_snapshot(c.created_w, c.created_h);
  // Changed after creation, so that the stored and the current size can differ and the picture's
  // size tells which one was used.
  world().platform().screen().set_size(c.capture_w, c.capture_h);
  world().platform().screen().set_orientation(c.orientation);
  snapshot(s);

  test::Picture p = test::read_picture(picture());
  EXPECT_EQ(p.width(), c.expect_w);
  EXPECT_EQ(p.height(), c.expect_h);
  EXPECT_EQ(p.at(0, 0), kRed);
  EXPECT_EQ(p.at(c.expect_w - 1, c.expect_h - 1), kRed);
  EXPECT_EQ(s.picture()->format(), eng::PixelFormat::rgb24);
  eng::Json d = dump(s);
  EXPECT_EQ(d["width"], c.created_w);  // never refreshed
  EXPECT_EQ(d["height"], c.created_h);
}

// Portrait and upside down keep the size stored at creation, and both landscape orientations swap
// it. A screen created as 1920 x 1080 therefore gives 1080 x 1920 in landscape_right, although it
// still measures 1920 x 1080. Only the unknown case uses the current size, 800 x 600.
INSTANTIATE_TEST_SUITE_P(
    Orientations, SnapshotSize,
    ::testing::Values(
        SizeCase{"PortraitScreenTurnedLandscape", 1080, 1920, 1920, 1080, Orientation::landscape_left, 1920, 1080},
        SizeCase{"PortraitScreenInPortrait", 1080, 1920, 1080, 1920, Orientation::portrait, 1080, 1920},
        SizeCase{"LandscapeScreenInLandscape", 1920, 1080, 1920, 1080, Orientation::landscape_right, 1080, 1920},
        SizeCase{"LandscapeScreenInPortrait", 1920, 1080, 1080, 1920, Orientation::portrait, 1920, 1080},
        SizeCase{"UpsideDown", 1080, 1920, 1080, 1920, Orientation::portrait_upside_down, 1080, 1920},
        SizeCase{"UnknownTakesTheScreenAsItMeasuresNow", 1080, 1920, 800, 600, Orientation::unknown, 800, 600}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnapshotShareTest, RendersTheMainCameraIntoItsOwnTargetAndGivesTheScreenBack) {
  eng::Camera& cam = main_camera(kGreen);
  fa::SnapshotShare& s = make_snapshot(64, 32);
  // Ordinary frames do not add to renders(), so the two frames run by snapshot() leave just the
  // capture's own render to be counted.
  int renders = cam.renders();
  snapshot(s);
  EXPECT_EQ(cam.renders(), renders + 1);
  EXPECT_FALSE(cam.output_target());
  EXPECT_FALSE(world().platform().renderer().active_target);
  eng::Json d = dump(s);
  EXPECT_EQ(d["mainCamera"], "ARCamera");
  EXPECT_EQ(d["renderTex"], "PictureShare target");
  EXPECT_EQ(d["screenShotName"], "PictureShare.png");
  EXPECT_EQ(s.picture()->pixel(5, 5), kGreen);
  EXPECT_EQ(s.picture()->uploads(), 1);
}

TEST_F(SnapshotShareTest, HidesTheMenuForExactlyOneFrameAndShowsItAgain) {
  main_camera(kRed);
  fa::SnapshotShare& s = make_snapshot();
  watcher->seen.clear();
  s.Snapshot();
  EXPECT_TRUE(menu->enabled);  // nothing happens before the next frame
  tw.frames(1);
  EXPECT_EQ(watcher->seen, std::vector<bool>{false});  // that frame was drawn without it
  EXPECT_TRUE(menu->enabled);
  EXPECT_TRUE(std::filesystem::exists(picture()));
  tw.frames(2);
  EXPECT_EQ(hidden_frames(), 1);
}

// The menu is switched on after a capture, not put back to its earlier state: a canvas that was
// off beforehand ends up showing.
TEST_F(SnapshotShareTest, ShowsTheMenuAfterACaptureWhateverItWasBefore) {
  main_camera(kRed);
  fa::SnapshotShare& s = make_snapshot();
  menu->enabled = false;
  snapshot(s);
  EXPECT_TRUE(menu->enabled);
}

TEST_F(SnapshotShareTest, ASecondCaptureOverwritesThePicture) {
  eng::Camera& cam = main_camera(kRed);
  fa::SnapshotShare& s = make_snapshot(40, 30);
  snapshot(s);
  cam.clear_color = test::color_of(kBlue);
  snapshot(s);
  EXPECT_EQ(test::read_picture(picture()).at(3, 3), kBlue);
  EXPECT_EQ(world().platform().files().written().size(), 2u);
}

TEST_F(SnapshotShareTest, WithoutAMainCameraTheErrorIsLoggedAndTheMenuComesBack) {
  // The camera exists but is not marked as main, so the look-up finds none. The menu is already
  // hidden by then, which is why one hidden frame is expected.
  main_camera(kRed).main = false;
  fa::SnapshotShare& s = make_snapshot();
  watcher->seen.clear();
  snapshot(s);
  EXPECT_TRUE(tw.logged("SnapshotShare on 'Canvas_menu/Cattura', timed sequence: no main camera"));
  EXPECT_TRUE(menu->enabled);
  EXPECT_EQ(hidden_frames(), 1);
  EXPECT_FALSE(std::filesystem::exists(picture()));
}

TEST_F(SnapshotShareTest, AFailedWriteIsLoggedAndTheMenuComesBack) {
  main_camera(kRed);
  fa::SnapshotShare& s = make_snapshot(40, 30);
  snapshot(s);  // a good picture first
  world().platform().set_files(std::make_unique<SnapshotRefusingStore>());
  snapshot(s);
  EXPECT_TRUE(tw.logged("SnapshotShare on 'Cattura': read-only file system"));
  EXPECT_TRUE(menu->enabled);
  EXPECT_EQ(test::read_picture(picture()).width(), 40);  // the old file is intact
}

// The run stops at the menu look-up, before the camera is used: renders() stays 0 although a main
// camera exists.
TEST_F(SnapshotShareTest, WithoutAnActiveMenuNothingIsCaptured) {
  main_camera(kRed);
  tw.make("Canvas_menu", nullptr, false).add<eng::Canvas>();  // look-ups find active objects only
  auto& s = tw.make("Cattura").add<fa::SnapshotShare>();
  tw.frames(1);
  snapshot(s);
  EXPECT_TRUE(tw.logged("no active object 'Canvas_menu'"));
  EXPECT_FALSE(std::filesystem::exists(picture()));
  EXPECT_EQ(world().main_camera()->renders(), 0);
}

// Here the object is found but has no canvas to hide, and the run ends before a picture is
// written.
TEST_F(SnapshotShareTest, AMenuWithoutACanvasStopsTheRun) {
  main_camera(kRed);
  tw.make("Canvas_menu");
  auto& s = tw.make("Cattura").add<fa::SnapshotShare>();
  tw.frames(1);
  snapshot(s);
  EXPECT_TRUE(tw.logged("Canvas"));
  EXPECT_FALSE(std::filesystem::exists(picture()));
}

// No capture comes first, so the path is formed and logged even while the file does not exist.
TEST_F(SnapshotShareTest, ShareImageFormsThePathAndCloseQuits) {
  fa::SnapshotShare& s = make_snapshot();
  s.ShareImage();
  EXPECT_TRUE(tw.logged(folder.string() + "/PictureShare.png"));
  EXPECT_FALSE(world().platform().application().quit_requested());
  s.close();
  EXPECT_TRUE(world().platform().application().quit_requested());
}

// The notice label tells the pupil what happened for two seconds of app time (60 frames
// of 1/30 s); a notice shown meanwhile keeps the label up for its own two seconds.
TEST_F(SnapshotShareTest, ANoticeTellsThatThePictureWasSavedOrIsReady) {
  main_camera(kRed);
  fa::SnapshotShare& s = make_snapshot();
  auto& label = tw.make("Avviso", &menu->object()).add<eng::Text>();
  // Starts inactive, so finding it active later proves that a notice switched it on.
  label.object().set_active(false);
  s.notice = label;
  s.ShareImage();
  EXPECT_EQ(label.text(), fa::SnapshotShare::kNoPictureNotice);
  EXPECT_TRUE(label.object().active_self());
  snapshot(s);
  EXPECT_EQ(label.text(), fa::SnapshotShare::kSavedNotice);
  tw.frames(30);
  s.ShareImage();
  EXPECT_EQ(label.text(), fa::SnapshotShare::kReadyNotice);
  // By now about 76 frames have passed since the saved notice and 45 since the ready one. The next
  // 20 bring the latter to 65, past its 60, and the label goes off.
  tw.frames(45);  // the saved notice's two seconds are over, the ready one's are not
  EXPECT_TRUE(label.object().active_self());
  tw.frames(20);
  EXPECT_FALSE(label.object().active_self());
}

TEST_F(SnapshotShareTest, AFailedCaptureShowsNoNotice) {
  fa::SnapshotShare& s = make_snapshot();
  auto& label = tw.make("Avviso", &menu->object()).add<eng::Text>();
  label.object().set_active(false);
  s.notice = label;
  snapshot(s);  // there is no main camera
  // A notice would stay up for about 60 frames, so a label still inactive two frames after the
  // request means none was shown.
  EXPECT_FALSE(label.object().active_self());
}

}  // namespace
