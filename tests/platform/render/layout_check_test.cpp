// The screens a pupil sees, laid out from the real scenes and checked without drawing: the
// start screen and every page's overlay with the menu, in portrait, in landscape and on a
// phone (whose lighting halves the resolution), each control pressed by a finger at its
// centre, every text inside its widget and the screen, no two texts over each other, and
// text on an opaque backdrop readable.
#include "platform/render/layout_check.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>

#include "engine/core/world.hpp"
#include "platform/render/egl_context.hpp"
#include "platform/system/png_codec.hpp"
#include "runner/behaviour_types.hpp"
#include "runner/session.hpp"
#include "scene_loader/build_list.hpp"
#include "scene_loader/scene_loader.hpp"

namespace {

namespace fs = std::filesystem;
const fs::path kScenes = fs::path(FA_SOURCE_DIR) / "scenes";

const char* const kPages[] = {"PAG-03-04", "PAG-05-06", "PAG-07-08", "PAG-09-10", "PAG-11-12", "PAG-13-14", "PAG-15-16",
                              "PAG-17-18", "PAG-19-20", "PAG-21-22", "PAG-23-24", "PAG-25-26", "PAG-27-28", "PAG-29-30",
                              "PAG-31-32", "PAG-33-34", "PAG-35-36", "PAG-37-38", "PAG-39-40"};

struct Device {
  const char* name;
  int width, height;
  eng::Orientation orientation;
  bool mobile;
};

const Device kDevices[] = {
    {"portrait", 1080, 1920, eng::Orientation::portrait, false},
    {"landscape", 1920, 1080, eng::Orientation::landscape_left, false},
    {"mobile", 1080, 1920, eng::Orientation::portrait, true},
};

class Layout : public ::testing::TestWithParam<Device> {
 protected:
  static void SetUpTestSuite() {
    std::string why;
    context_ = fa::EglContext::create(why);
    if (context_) font_ = std::make_unique<fa::FontAtlas>();
    why_ = why;
  }
  static void TearDownTestSuite() {
    font_.reset();
    context_.reset();
  }

  void SetUp() override {
    if (!font_) GTEST_SKIP() << "no OpenGL ES 3 through EGL here: " << why_;
    fa::register_all_types();
    out_ = fs::temp_directory_path() / ("fa_layout_" + std::to_string(::getpid()));
    fs::create_directories(out_);
    loader_ = std::make_unique<fa::SceneLoader>(fa::SceneFolder(kScenes));
    world_ = std::make_unique<eng::World>();
    auto& platform = world_->platform();
    platform.set_codec(std::make_unique<fa::PngCodec>());
    platform.application().set_data_paths(out_.string(), out_.string());
    platform.application().set_mobile(GetParam().mobile);
    platform.screen().set_size(GetParam().width, GetParam().height);
    platform.screen().set_orientation(GetParam().orientation);
    world_->scenes().set_build_list(fa::read_build_list(fa::SceneFolder(kScenes)));
    world_->scenes().set_builder(loader_->builder());
    session_ = std::make_unique<fa::Session>(*world_, fa::SessionOutput{nullptr, nullptr, out_, nullptr});
  }
  void TearDown() override { fs::remove_all(out_); }

  void play(const std::string& script) {
    auto commands = fa::parse_script(script, "layout", started_);
    started_ = true;
    session_->run(commands);
  }
  // Notes the faults of the screen as it is now, each with the first screen it was seen on.
  void look(const std::string& what) {
    for (const std::string& p : fa::layout_problems(*world_, *font_))
      if (seen_.insert(p).second) found_ += what + ": " + p + "\n";
  }
  void expect_sound() { EXPECT_TRUE(found_.empty()) << found_; }

  static std::unique_ptr<fa::EglContext> context_;
  static std::unique_ptr<fa::FontAtlas> font_;
  static std::string why_;
  fs::path out_;
  std::unique_ptr<fa::SceneLoader> loader_;
  std::unique_ptr<eng::World> world_;
  std::unique_ptr<fa::Session> session_;
  bool started_ = false;
  std::set<std::string> seen_;
  std::string found_;
};

std::unique_ptr<fa::EglContext> Layout::context_;
std::unique_ptr<fa::FontAtlas> Layout::font_;
std::string Layout::why_;

TEST_P(Layout, TheStartScreenAndEveryPageFitWithNothingCovered) {
  play("start\nframe\n");
  look("start screen");
  play("click Play\nframe 2\n");
  look("start screen loading");
  play("wait 3.2\n");
  ASSERT_EQ(world_->scenes().active_scene()->name, "fascicolo4a");
  look("main scene before a page");
  for (const char* page : kPages) {
    play(std::string("track ") + page + " tracked\nwait 1.5\n");
    look(page);
  }
  // On a phone each start of the main scene halves the resolution again (to 270 x 480).
  if (GetParam().mobile) {
    play("click Canvas_menu/Menu_barra/Home\nframe\nclick Play\nwait 3.2\ntrack PAG-09-10 tracked\nwait 1.5\n");
    EXPECT_EQ(world_->platform().screen().width(), 270);
    look("PAG-09-10 after Home and Play");
  }
  expect_sound();
}

TEST_P(Layout, ThePlanetMenuCardsHoldTheirTextInBothLanguages) {
  play("start\nframe\nclick Play\nwait 3.2\ntrack PAG-05-06 tracked\nframe\n");
  const char* const keys[] = {"Sole", "Mercurio", "Venere", "Terra", "Marte", "Giove", "Saturno", "Urano", "Nettuno"};
  for (const char* language : {"Lingua it", "Lingua en"}) {
    play(std::string(
             "click Canvas_Pianeti/MainMenu/Window/Impostazioni\nclick \"Canvas_Pianeti/Settings/SettingsWindow/") +
         language + "\"\nclick Canvas_Pianeti/Settings/SettingsWindow/Back\nframe\n");
    look(std::string("main menu ") + language);
    play("click Canvas_Pianeti/MainMenu/Window/Pianeti\nframe\n");
    look(std::string("planet grid ") + language);
    for (const char* key : keys) {
      play(std::string("click \"Canvas_Pianeti/I Pianeti/SettingsWindow/pianeti_windows/Grid/") + key + "\"\nframe\n");
      look(std::string(key) + " card " + language);
    }
    play("click \"Canvas_Pianeti/I Pianeti/SettingsWindow/Back\"\nframe\n");
  }
  expect_sound();
}

TEST_P(Layout, ThePlanetSelectorShowsEveryDescriptionWhole) {
  play("start\nframe\nclick Play\nwait 3.2\ntrack PAG-07-08 tracked\nframe\n");
  for (const char* language : {"ita", "eng"}) {
    play(std::string("click canvas_totale/#2/Selettore/") + language + "\n");
    for (int i = 0; i < 10; ++i) {
      play("choose canvas_totale/#2/Selettore/Dropdown " + std::to_string(i) + "\nframe\n");
      look(std::string("selector entry ") + std::to_string(i) + " " + language);
    }
  }
  expect_sound();
}

void PrintTo(const Device& d, std::ostream* os) { *os << d.name; }

INSTANTIATE_TEST_SUITE_P(Screens, Layout, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
