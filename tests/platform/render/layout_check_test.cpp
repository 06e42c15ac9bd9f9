// The screens a pupil sees, laid out from the real scenes and checked without drawing: the
// start screen and every page's overlay with the menu, in portrait, in landscape and on a
// phone (whose lighting halves the resolution), each control pressed by a finger at its
// centre, every text inside its widget and the screen, no two texts over each other, and
// text on an opaque backdrop readable.
#include "platform/render/layout_check.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

#include "engine/components/ui.hpp"
#include "engine/core/world.hpp"
#include "platform/render/egl_context.hpp"
#include "platform/system/png_codec.hpp"
#include "runner/behaviour_types.hpp"
#include "runner/session.hpp"
#include "scene_loader/build_list.hpp"
#include "scene_loader/scene_loader.hpp"
#include "support/scene_builder.hpp"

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
    context_->make_current();  // other tests of this program may have made theirs current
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

// The check itself, on a 400 x 800 screen built in code: each kind of fault is found, and
// a sound screen gives none.
class LayoutFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    context_ = fa::EglContext::create(why);
    if (!context_) GTEST_SKIP() << "no OpenGL ES 3 through EGL here: " << why;
    font_ = std::make_unique<fa::FontAtlas>();
    t.world.platform().screen().set_size(400, 800);
    canvas.add<eng::Canvas>();
  }
  eng::SceneObject& widget(const std::string& name, eng::SceneObject& parent, eng::Vec2 size, eng::Vec2 at) {
    auto& o = t.make(name, &parent);
    o.add<eng::RectTransform>().size = size;
    o.transform().set_local_position({at.x, at.y, 0});
    return o;
  }
  eng::Text& label(eng::SceneObject& o, const std::string& text, eng::Color color = {0, 0, 0, 1}) {
    auto& l = o.add<eng::Text>();
    l.set_text(text);
    l.font_size = 20;
    l.color = color;
    return l;
  }
  eng::SceneObject& button(const std::string& name, eng::Vec2 at, const std::string& text) {
    auto& b = widget(name, canvas, {160, 60}, at);
    b.add<eng::Image>().color = {0.08f, 0.4f, 0.75f, 1};
    b.add<eng::Button>();
    label(widget("Label", b, {160, 60}, {0, 0}), text, {1, 1, 1, 1});
    return b;
  }
  std::string problems() {
    t.frames(1);
    std::string all;
    for (const std::string& p : fa::layout_problems(t.world, *font_)) all += p + "\n";
    return all;
  }

  std::unique_ptr<fa::EglContext> context_;
  std::unique_ptr<fa::FontAtlas> font_;
  test::TestWorld t;
  eng::SceneObject& canvas = t.make("ui");
};

TEST_F(LayoutFaults, ASoundScreenHasNone) {
  button("Uno", {0, 100}, "Uno");
  button("Due", {0, -100}, "Due");
  label(widget("Nota", canvas, {300, 40}, {0, 300}), "Una nota", {1, 1, 1, 1});
  EXPECT_EQ(problems(), "");
}

TEST_F(LayoutFaults, EachKindOfFaultIsFound) {
  struct Case {
    const char* what;
    std::function<void()> build;
    const char* found;
  };
  const Case cases[] = {
      {"a button under another",
       [&] {
         button("Sotto", {0, 0}, "A"), button("Sopra", {40, 0}, "B");
       },
       "ui/Sotto: its centre presses ui/Sopra"},
      {"a button off the screen",
       [&] {
         button("Fuori", {150, 0}, "C");
       },
       "ui/Fuori: off the screen"},
      {"a text longer than its widget",
       [&] {
         label(widget("Lungo", canvas, {100, 30}, {0, 0}), "parole che non stanno in una riga sola");
       },
       "ui/Lungo: text"},
      {"two texts over each other",
       [&] {
         label(widget("Primo", canvas, {200, 40}, {0, 0}), "primo testo");
         label(widget("Secondo", canvas, {200, 40}, {10, 5}), "secondo testo");
       },
       "ui/Primo: text overlaps ui/Secondo"},
      {"a text on a button it does not label",
       [&] {
         button("Tasto", {0, 0}, "");
         label(widget("Sopra", canvas, {200, 40}, {0, 0}), "di passaggio", {1, 1, 1, 1});
       },
       "ui/Sopra: text lies on ui/Tasto"},
      {"white on a light backdrop",
       [&] {
         auto& band = widget("Fascia", canvas, {400, 60}, {0, 300});
         band.add<eng::Image>().color = {1, 0.7f, 0.1f, 1};
         label(band, "Titolo", {1, 1, 1, 1});
       },
       "ui/Fascia: contrast"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (eng::SceneObject* child : std::vector<eng::SceneObject*>(canvas.children())) t.world.destroy(*child);
    t.frames(1);
    c.build();
    EXPECT_NE(problems().find(c.found), std::string::npos) << problems();
  }
}

void PrintTo(const Device& d, std::ostream* os) { *os << d.name; }

INSTANTIATE_TEST_SUITE_P(Screens, Layout, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
