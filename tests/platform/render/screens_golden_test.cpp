// Golden frames of the real scenes drawn by the GL renderer, on a small screen held both
// ways: the loading screen with its round busy indicator, a lesson with its buttons, a
// planet card over the grid, and the planet selector with its list open. They catch what
// the layout check cannot see: colours, clipping, the order things are drawn in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/components/ui.hpp"
#include "engine/core/world.hpp"
#include "platform/system/png_codec.hpp"
#include "render_test_support.hpp"
#include "runner/behaviour_types.hpp"
#include "runner/session.hpp"
#include "scene_loader/build_list.hpp"
#include "scene_loader/scene_loader.hpp"

namespace {

namespace fs = std::filesystem;
const fs::path kRealScenes = fs::path(FA_SOURCE_DIR) / "scenes";

struct Held {
  const char* name;
  int width, height;
  eng::Orientation orientation;
};

// Each test gets its own world, renderer and session from SetUp. A test then alternates play,
// which moves the session on, with expect_golden, which compares the renderer's current screen
// image.
class Screens : public ::testing::TestWithParam<Held> {
 protected:
  void SetUp() override {
    std::string why;
    auto gl = fa::GlRenderer::create(why);
    if (!gl) GTEST_SKIP() << "no OpenGL ES 3 through EGL here: " << why;
    // Keeps a borrowed pointer for reading the screen, because ownership moves to the platform
    // below.
    gl_ = gl.get();
    fa::register_all_types();
    // The process id keeps test processes that run side by side out of each other's folder.
    out_ = fs::temp_directory_path() / ("fa_screens_" + std::to_string(::getpid()));
    fs::create_directories(out_);
    loader_ = std::make_unique<fa::SceneLoader>(fa::SceneFolder(kRealScenes));
    auto& platform = world_.platform();
    platform.set_renderer(std::move(gl));
    platform.set_codec(std::make_unique<fa::PngCodec>());
    // Both data paths lead to the temporary folder, so what is stored there goes away in TearDown
    // and cannot change the next run's frames.
    platform.application().set_data_paths(out_.string(), out_.string());
    platform.screen().set_size(GetParam().width, GetParam().height);
    platform.screen().set_orientation(GetParam().orientation);
    world_.scenes().set_build_list(fa::read_build_list(fa::SceneFolder(kRealScenes)));
    world_.scenes().set_builder(loader_->builder());
    session_ = std::make_unique<fa::Session>(world_, fa::SessionOutput{nullptr, nullptr, out_, nullptr});
  }
  void TearDown() override { fs::remove_all(out_); }

  void play(const std::string& script) {
    // started_ tells the parser whether an earlier script has run: it is false for the first
    // script, the one that begins with "start", and true for later ones.
    session_->run(fa::parse_script(script, "screens", started_));
    started_ = true;
  }
  void expect_golden(const std::string& page) {
    // For the page "loading" held upright the golden image is screen_loading_portrait.
    auto result = test::compare_golden(gl_->screen_image(), std::string("screen_") + page + "_" + GetParam().name);
    EXPECT_TRUE(result.ok) << result.message;
  }

  fa::GlRenderer* gl_ = nullptr;
  fs::path out_;
  // Members are destroyed in reverse order: the session goes before the world it was built on, and
  // the loader goes after the world that was given its builder.
  std::unique_ptr<fa::SceneLoader> loader_;
  eng::World world_;
  std::unique_ptr<fa::Session> session_;
  bool started_ = false;
};

// The scripts build on each other within one session, so a changed step or wait also alters the
// frames that follow it.
TEST_P(Screens, LookAsTheGoldenFramesDo) {
  play("start\nframe\nclick Play\nwait 1\n");
  expect_golden("loading");
  play("wait 2.2\ntrack PAG-09-10 tracked\nframe\nclick canvas_totale/#3/Pulsanti/Fusione\nframe 2\n");
  expect_golden("states_of_matter");
  play(
      "track PAG-05-06 tracked\nframe\nclick Canvas_Pianeti/MainMenu/Window/Pianeti\n"
      "click \"Canvas_Pianeti/I Pianeti/SettingsWindow/pianeti_windows/Grid/Saturno\"\nframe 2\n");
  expect_golden("planet_card");
  play("track PAG-07-08 tracked\nframe\nchoose canvas_totale/#2/Selettore/Dropdown 3\n");
  // The list is opened by setting the field directly, so another frame must be played before the
  // image can show it.
  world_.find("Selettore/Dropdown")->get<eng::Dropdown>().expanded = true;
  play("frame\n");
  expect_golden("selector_open");
}

// googletest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const Held& h, std::ostream* os) { *os << h.name; }

// The name ends up in both the test name and the golden file name, so it must be unique and hold
// only characters that googletest accepts.
INSTANTIATE_TEST_SUITE_P(Held, Screens,
                         ::testing::Values(Held{"portrait", 270, 480, eng::Orientation::portrait},
                                           Held{"landscape", 480, 270, eng::Orientation::landscape_left}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
