// The screens a pupil sees, laid out from the real scenes and checked without drawing: the
// start screen and every page's overlay with the menu, in portrait, in landscape and on a
// phone (whose lighting halves the resolution), each control pressed by a finger at its
// centre, every text inside its widget and the screen, no two texts over each other, and
// text on an opaque backdrop readable.
#include "platform/render/layout_check.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "engine/components/renderer.hpp"
#include "engine/components/ui.hpp"
#include "engine/components/ui_layout.hpp"
#include "engine/core/world.hpp"
#include "platform/render/egl_context.hpp"
#include "platform/render/label_place.hpp"
#include "platform/render/mesh_shapes.hpp"
#include "platform/render/scene_painter.hpp"
#include "platform/system/png_codec.hpp"
#include "runner/behaviour_types.hpp"
#include "runner/session.hpp"
#include "scene_loader/build_list.hpp"
#include "scene_loader/scene_loader.hpp"
#include "support/scene_builder.hpp"

namespace {

namespace fs = std::filesystem;
// Built from the FA_SOURCE_DIR macro, so the scenes are found whatever folder the test program is
// started from.
const fs::path kScenes = fs::path(FA_SOURCE_DIR) / "scenes";

// Each name is both the target of a script's track command and the label under which that page's
// faults are listed.
const char* const kPages[] = {"PAG-03-04", "PAG-05-06", "PAG-07-08", "PAG-09-10", "PAG-11-12", "PAG-13-14", "PAG-15-16",
                              "PAG-17-18", "PAG-19-20", "PAG-21-22", "PAG-23-24", "PAG-25-26", "PAG-27-28", "PAG-29-30",
                              "PAG-31-32", "PAG-33-34", "PAG-35-36", "PAG-37-38", "PAG-39-40"};

// One screen to run every parameterised test on. The name ends up in the test's own name, so it
// has to be unique and made of letters, digits or underscores, as googletest demands.
struct Device {
  const char* name;
  int width, height;
  eng::Orientation orientation;
  bool mobile;
};

// The portrait and mobile entries differ only in the mobile flag, so a fault seen on mobile alone
// comes from what the scenes do on a phone and not from the starting size.
const Device kDevices[] = {
    {"portrait", 1080, 1920, eng::Orientation::portrait, false},
    {"landscape", 1920, 1080, eng::Orientation::landscape_left, false},
    {"mobile", 1080, 1920, eng::Orientation::portrait, true},
};

// Plays the real scenes by script in a fresh world for each test, while the GL context and the
// font atlas are shared by the whole suite. A test alternates play() and look() and ends with
// expect_sound(), which reports what the looks gathered.
class Layout : public ::testing::TestWithParam<Device> {
 protected:
  // When no context can be made, font_ stays null and the reason is kept in why_; SetUp then skips
  // each test instead of failing it.
  static void SetUpTestSuite() {
    std::string why;
    context_ = fa::EglContext::create(why);
    if (context_) font_ = std::make_unique<fa::FontAtlas>();
    why_ = why;
  }
  // The atlas goes first, in the reverse of the order of creation, so that the context it was made
  // under still exists.
  static void TearDownTestSuite() {
    font_.reset();
    context_.reset();
  }

  void SetUp() override {
    if (!font_) GTEST_SKIP() << "no OpenGL ES 3 through EGL here: " << why_;
    context_->make_current();  // other tests of this program may have made theirs current
    fa::register_all_types();
    // The process id keeps test programs running at the same time out of each other's folder.
    // Tests within one process run in turn and can reuse the name, because TearDown removes the
    // folder.
    out_ = fs::temp_directory_path() / ("fa_layout_" + std::to_string(::getpid()));
    fs::create_directories(out_);
    loader_ = std::make_unique<fa::SceneLoader>(fa::SceneFolder(kScenes));
    world_ = std::make_unique<eng::World>();
    auto& platform = world_->platform();
    platform.set_codec(std::make_unique<fa::PngCodec>());
    // Both data paths lead to the temporary folder, so what a scene stores there does not outlive
    // the test or reach the next one.
    platform.application().set_data_paths(out_.string(), out_.string());
    // The device is described before any script runs, because the scenes read it when they start:
    // on a phone the main scene halves the resolution set here.
    platform.application().set_mobile(GetParam().mobile);
    platform.screen().set_size(GetParam().width, GetParam().height);
    platform.screen().set_orientation(GetParam().orientation);
    world_->scenes().set_build_list(fa::read_build_list(fa::SceneFolder(kScenes)));
    world_->scenes().set_builder(loader_->builder());
    session_ = std::make_unique<fa::Session>(*world_, fa::SessionOutput{nullptr, nullptr, out_, nullptr});
  }
  // Googletest calls this after a skipped SetUp too, when out_ is still an empty path.
  void TearDown() override { fs::remove_all(out_); }

  void play(const std::string& script) {
    // The parser is told whether an earlier script of this test has already run: the first one
    // opens with the start command, and the later ones carry on in the same session without it.
    auto commands = fa::parse_script(script, "layout", started_);
    started_ = true;
    session_->run(commands);
  }
  // Notes the faults of the screen as it is now, each with the first screen it was seen on.
  void look(const std::string& what) {
    // A fault is recognised by its whole text, so one that stays on screen through twenty pages is
    // listed once, under the first. If any part of the text changes, it counts as a new fault.
    for (const std::string& p : fa::layout_problems(*world_, *font_))
      if (seen_.insert(p).second) found_ += what + ": " + p + "\n";
  }
  // Checked once at the end rather than at each look, so a single run lists the faults of all the
  // screens visited.
  void expect_sound() { EXPECT_TRUE(found_.empty()) << found_; }

  // Static, and shared with MapLabels through inheritance; each of the two suites creates them
  // anew and releases them when it ends.
  static std::unique_ptr<fa::EglContext> context_;
  static std::unique_ptr<fa::FontAtlas> font_;
  static std::string why_;
  fs::path out_;
  // The order of these three matters when the fixture is destroyed: the session goes first, then
  // the world it refers to, then the loader whose builder the world was given.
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
  // Long enough for the loading seen above to end. The assertion after it stops the test if the
  // main scene is not active, since the page looks would then describe the wrong screen.
  play("wait 3.2\n");
  ASSERT_EQ(world_->scenes().active_scene()->name, "fascicolo4a");
  look("main scene before a page");
  for (const char* page : kPages) {
    // The pages follow one another in the same world with no restart, so each is seen in the state
    // the earlier ones left behind.
    play(std::string("track ") + page + " tracked\nwait 1.5\n");
    look(page);
  }
  // On a phone each start of the main scene halves the resolution again (to 270 x 480).
  if (GetParam().mobile) {
    // The first Play took the width from 1080 to 540, and this second one takes it to 270. The
    // page is looked at again because text and controls have the fewest pixels there.
    play("click Canvas_menu/Menu_barra/Home\nframe\nclick Play\nwait 3.2\ntrack PAG-09-10 tracked\nwait 1.5\n");
    EXPECT_EQ(world_->platform().screen().width(), 270);
    look("PAG-09-10 after Home and Play");
  }
  expect_sound();
}

TEST_P(Layout, ThePlanetMenuCardsHoldTheirTextInBothLanguages) {
  play("start\nframe\nclick Play\nwait 3.2\ntrack PAG-05-06 tracked\nframe\n");
  // Object names in the grid, used in the click paths. They are the same in both languages; only
  // the text shown changes.
  const char* const keys[] = {"Sole", "Mercurio", "Venere", "Terra", "Marte", "Giove", "Saturno", "Urano", "Nettuno"};
  for (const char* language : {"Lingua it", "Lingua en"}) {
    // The language is changed in the settings and Back returns to the main menu, from where the
    // grid is opened. Paths containing a space stand in quotes so that the script reads them as
    // one argument.
    play(std::string(
             "click Canvas_Pianeti/MainMenu/Window/Impostazioni\nclick \"Canvas_Pianeti/Settings/SettingsWindow/") +
         language + "\"\nclick Canvas_Pianeti/Settings/SettingsWindow/Back\nframe\n");
    look(std::string("main menu ") + language);
    play("click Canvas_Pianeti/MainMenu/Window/Pianeti\nframe\n");
    look(std::string("planet grid ") + language);
    for (const char* key : keys) {
      // Each card is opened by its grid button without closing the one before, so the grid's
      // buttons have to stay usable while a card is shown.
      play(std::string("click \"Canvas_Pianeti/I Pianeti/SettingsWindow/pianeti_windows/Grid/") + key + "\"\nframe\n");
      look(std::string(key) + " card " + language);
    }
    // Back to the main menu, where the next language's round begins with its settings button.
    play("click \"Canvas_Pianeti/I Pianeti/SettingsWindow/Back\"\nframe\n");
  }
  expect_sound();
}

TEST_P(Layout, ThePlanetSelectorShowsEveryDescriptionWhole) {
  play("start\nframe\nclick Play\nwait 3.2\ntrack PAG-07-08 tracked\nframe\n");
  for (const char* language : {"ita", "eng"}) {
    play(std::string("click canvas_totale/#2/Selettore/") + language + "\n");
    // Entries 0 to 9 are chosen by index, in each language. The count is fixed here, so an entry
    // added to the dropdown needs this bound raised to be looked at.
    for (int i = 0; i < 10; ++i) {
      play("choose canvas_totale/#2/Selettore/Dropdown " + std::to_string(i) + "\nframe\n");
      look(std::string("selector entry ") + std::to_string(i) + " " + language);
    }
  }
  expect_sound();
}

// Where the main camera shows a renderer's mesh: the bounds of its vertices on the screen.
eng::Rect mesh_bounds(eng::World& world, const eng::Renderer& r) {
  fa::MeshShape shape = fa::mesh_shape(r.mesh);
  // A mesh named by a file is read from the assets folder and replaces the built-in shape taken
  // above.
  if (fa::is_mesh_file(r.mesh)) {
    std::ifstream file(fs::path(FA_SOURCE_DIR) / "assets" / r.mesh);
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    shape = fa::mesh_from_obj(text.str(), error);
  }
  const fa::CameraView view = fa::camera_view(*world.main_camera());
  // Read from right to left: the mesh's own matrix, the object's place in the world, the camera's
  // view, then the projection.
  const eng::Mat4 to_clip = view.projection * view.view * r.object().transform().world_matrix() * r.mesh_matrix();
  const float sw = float(world.platform().screen().width()), sh = float(world.platform().screen().height());
  // The box starts inside out, so the first vertex sets its edges. The starting values also take
  // part in the result: on a screen 1080 wide, a mesh spanning 1200 to 1300 gives a box from 1080
  // to 1300, stretched back to the edge.
  float x0 = sw, y0 = sh, x1 = 0, y1 = 0;
  for (const fa::MeshVertex& v : shape.vertices) {
    const eng::Vec4 c = to_clip * eng::Vec4(v.position, 1);
    // Dividing by w gives coordinates from -1 to 1, which are scaled to pixels: on a width of
    // 1080, 0.5 becomes (0.5 + 1) * 0.5 * 1080 = 810. This holds for vertices in front of the
    // camera, where w is positive.
    const float x = (c.x / c.w + 1) * 0.5f * sw, y = (c.y / c.w + 1) * 0.5f * sh;
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one ending
// at x = 100 is clear of one starting at x = 100.
bool overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

eng::Vec2 centre(const eng::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// Also used to compare rectangles as text. A stream prints six significant digits by default, so
// 123.4561 and 123.4562 come out alike and rounding noise does not count as movement.
std::string text_of(const eng::Rect& r) {
  std::ostringstream s;
  s << "[" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "]";
  return s.str();
}

// The names on the two maps as the camera shows them: every name on screen, none over
// another or under a button, each on the piece of the map it names (touching it, and nearer
// to it than to any other piece), and readable (at least 12 pixels high on screen).
class MapLabels : public Layout {
 protected:
  // Keeps the labels whose object path begins with the page's name, keyed by object name; if two
  // labels under a page share a name, the later one replaces the earlier.
  std::map<std::string, eng::Rect> labels_of(const char* page) {
    std::map<std::string, eng::Rect> labels;
    for (const fa::PlacedLabel& l : fa::place_labels(*world_, *font_))
      if (l.object->path().find(page) == 0) labels[l.object->name()] = l.rect;
    return labels;
  }
  // `places`: the label's object name and the map piece (an object with a renderer) it names.
  void expect_placed(const char* page, const std::vector<std::pair<std::string, std::string>>& places) {
    std::map<std::string, eng::Rect> labels = labels_of(page), pieces;
    for (const auto& [label, piece] : places) {
      SCOPED_TRACE(label);
      // A failed assertion leaves only this helper, and the calling test goes on.
      ASSERT_TRUE(labels.count(label)) << "the label is shown";
      const eng::SceneObject* o = nullptr;
      // The same name may occur under other pages too, so the path decides; of several matches
      // under this page the last is taken.
      for (eng::SceneObject* candidate : world_->objects_named(piece))
        if (candidate->path().find(page) == 0) o = candidate;
      ASSERT_TRUE(o && o->find<eng::Renderer>());
      pieces[piece] = mesh_bounds(*world_, o->get<eng::Renderer>());
    }
    const int sw = world_->platform().screen().width(), sh = world_->platform().screen().height();
    std::vector<eng::Rect> controls;
    // An inactive object ends the walk down its branch, since its children are not shown either. A
    // control with no screen rectangle is passed over.
    std::function<void(const eng::SceneObject&)> gather = [&](const eng::SceneObject& o) {
      if (!o.active()) return;
      if (o.find<eng::Button>() || o.find<eng::Toggle>() || o.find<eng::Dropdown>())
        if (auto r = eng::screen_rect(o, sw, sh)) controls.push_back(*r);
      for (const eng::SceneObject* child : o.children()) gather(*child);
    };
    // Every loaded scene is walked from its roots, not just the page, so a label under a button of
    // the common menu is caught as well.
    for (const auto& scene : world_->scenes().loaded())
      for (const eng::SceneObject* root : scene->roots) gather(*root);
    // Eleven pixels (the height of a capital letter in the smallest lesson texts in landscape) on a
    // screen 1080 pixels across its short side, as many in proportion on others.
    const float least_height = 11.0f * float(std::min(sw, sh)) / 1080;
    for (const auto& [label, piece] : places) {
      const eng::Rect& r = labels[label];
      const std::string at = label + " at " + text_of(r);
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= sw && r.y + r.height <= sh) << at << ": off the screen";
      // The least height follows the short side of the screen: 11 pixels at 1080, and 5.5 on the
      // phone once its first Play has halved 1080 to 540.
      EXPECT_GE(r.height, least_height) << at << ": too small to read";
      // The name order reports a pair of listed labels once, nome_lazio with nome_umbria but not
      // the reverse, and keeps a label from being compared with itself.
      for (const auto& [other, o] : labels)
        if (other > label && overlap(r, o)) ADD_FAILURE() << at << " overlaps " << other << " at " << text_of(o);
      for (const eng::Rect& c : controls)
        if (overlap(r, c)) ADD_FAILURE() << at << " lies under a control at " << text_of(c);
      // Touching is judged on bounding boxes, so a label in an empty corner of the piece's box
      // still passes here; the distance between centres below is the stricter test for crowded
      // pieces.
      EXPECT_TRUE(overlap(r, pieces[piece])) << at << " is off " << piece << " at " << text_of(pieces[piece]);
      const float own = glm::distance(centre(r), centre(pieces[piece]));
      // Only a strictly nearer piece counts, so a tie passes, and the first one found is enough to
      // report the label.
      for (const auto& [name, bounds] : pieces)
        if (name != piece && glm::distance(centre(r), centre(bounds)) < own) {
          ADD_FAILURE() << at << " is nearer to " << name << " than to " << piece;
          break;
        }
    }
  }
};

// Names of the map pieces. The same string gives the click path, and with "nome_" in front the
// label's object name.
const char* const kRegions[] = {"aosta",    "piemonte", "lombardia",  "trentino", "veneto",  "friuli",  "liguria",
                                "emilia",   "toscana",  "umbria",     "marche",   "lazio",   "abruzzo", "molise",
                                "campania", "puglia",   "basilicata", "calabria", "sicilia", "sardegna"};

TEST_P(MapLabels, EveryRegionIsNamedOnItsOwnPlace) {
  play("start\nframe\nclick Play\nwait 3.2\ntrack PAG-17-18 tracked\nframe\n");
  std::vector<std::pair<std::string, std::string>> places;
  for (const char* region : kRegions) places.emplace_back(std::string("nome_") + region, region);
  expect_placed("PAG-17-18", places);
  // A pick lifts the region out of the map and shows its marker; the names stay put.
  const auto before = labels_of("PAG-17-18");
  // The picks follow one another without being undone, so each is compared with the map as it was
  // before the first pick.
  for (const char* region : kRegions) {
    play(std::string("click canvas_totale/#7/Regioni/") + region + "\nframe\n");
    const auto now = labels_of("PAG-17-18");
    // The lookup by name below throws on an absent label, so the number of labels is compared
    // first.
    ASSERT_EQ(now.size(), before.size());
    for (const auto& [label, r] : before)
      EXPECT_EQ(text_of(now.at(label)), text_of(r)) << label << " after picking " << region;
  }
}

TEST_P(MapLabels, EveryContinentIsNamedOnItsOwnPlace) {
  play(
      "start\nframe\nclick Play\nwait 3.2\ntrack PAG-19-20 tracked\nframe\nclick "
      "canvas_totale/#8/Continenti/Africa\nframe\n");
  std::vector<std::pair<std::string, std::string>> places;
  // Here the label's name is the piece's with "_nome" after it, where the regions have the prefix
  // "nome_". Africa was picked beforehand, so the names are judged with one continent selected.
  for (const char* continent : {"Europa", "Asia", "Africa", "America_nord", "America_sud", "Oceania", "Antartide"})
    places.emplace_back(std::string(continent) + "_nome", continent);
  expect_placed("PAG-19-20", places);
}

// The solar system's viewer beside or above its menu's windows: wherever a planet stands on its
// orbit, it is not behind an opaque window of the menu (the main menu, the planet grid, the
// settings, a planet's card).
TEST_P(Layout, ThePlanetMenuLeavesThePlanetsInSight) {
  play("start\nframe\nclick Play\nwait 3.2\ntrack PAG-05-06 tracked\nframe\n");
  const int sw = world_->platform().screen().width(), sh = world_->platform().screen().height();
  // Run once for each state of the menu. The assertions inside leave only this lambda, so a state
  // with no window or no planet fails and the later states are still checked.
  auto check = [&](const std::string& state) {
    std::vector<std::pair<std::string, eng::Rect>> windows;
    std::function<void(const eng::SceneObject&)> gather = [&](const eng::SceneObject& o) {
      if (!o.active()) return;
      // A window is an image more than half opaque on an object with "Window" in its name; fainter
      // images are taken to let the planet show through.
      if (auto* image = o.find<eng::Image>();
          image && image->color.a > 0.5f && o.name().find("Window") != std::string::npos)
        if (auto r = eng::screen_rect(o, sw, sh)) windows.emplace_back(o.path(), *r);
      for (const eng::SceneObject* child : o.children()) gather(*child);
    };
    for (eng::SceneObject* canvas : world_->objects_named("Canvas_Pianeti")) gather(*canvas);
    ASSERT_FALSE(windows.empty()) << state;
    std::vector<eng::Renderer*> planets;
    std::function<void(eng::SceneObject&)> find = [&](eng::SceneObject& o) {
      if (!o.active()) return;
      // Only active spheres count as planets, so other shapes in the viewer may lie behind a
      // window.
      if (auto* r = o.find<eng::Renderer>(); r && r->mesh == "sphere") planets.push_back(r);
      for (eng::SceneObject* child : o.children()) find(*child);
    };
    for (eng::SceneObject* viewer : world_->objects_named("big_pianeti")) find(*viewer);
    ASSERT_FALSE(planets.empty()) << state;
    for (eng::Renderer* planet : planets) {
      // Round its orbit: the planet's place under the orbit that turns it.
      eng::SceneObject* orbit = planet->object().parent() ? planet->object().parent()->parent() : nullptr;
      // The orbit is the planet's grandparent, known by its name's prefix. A sphere without one,
      // or with a grandparent of another name, is checked only where it stands.
      const bool orbiting = orbit && orbit->name().rfind("Orbita_", 0) == 0;
      const eng::Vec3 start = orbiting ? orbit->transform().local_euler() : eng::Vec3{};
      // Steps of 15 degrees give 24 places, from 0 to 345. Without an orbit the step is 360, so
      // the loop runs once.
      for (int angle = 0; angle < 360; angle += orbiting ? 15 : 360) {
        // Only the turn about y is replaced; the orbit's tilt in x and z is kept. No frame is run
        // in between, so the scene's own behaviours do not move anything during the sweep.
        if (orbiting) orbit->transform().set_local_euler({start.x, float(angle), start.z});
        const eng::Rect r = mesh_bounds(*world_, *planet);
        for (const auto& [path, window] : windows)
          if (overlap(r, window)) {
            ADD_FAILURE() << state << ": " << planet->object().path() << " at " << text_of(r) << " lies behind " << path
                          << " at " << text_of(window);
            // Ends the loop over the angles as well, while the break leaves the loop over the
            // windows: one report for each planet and state instead of up to 24.
            angle = 360;
            break;
          }
      }
      // The orbit is put back as it was, so the next state starts from the scene's own position
      // and not from the last angle tried.
      if (orbiting) orbit->transform().set_local_euler(start);
    }
  };
  check("main menu");
  play("click Canvas_Pianeti/MainMenu/Window/Impostazioni\nframe\n");
  check("settings");
  play(
      "click Canvas_Pianeti/Settings/SettingsWindow/Back\nframe\nclick "
      "Canvas_Pianeti/MainMenu/Window/Pianeti\nframe\n");
  check("planet grid");
  // Five of the nine cards are opened, one after another from the grid, which stays open below
  // them.
  for (const char* key : {"Sole", "Mercurio", "Giove", "Saturno", "Nettuno"}) {
    play(std::string("click \"Canvas_Pianeti/I Pianeti/SettingsWindow/pianeti_windows/Grid/") + key + "\"\nframe\n");
    check(std::string(key) + " card");
  }
}

// The live camera view stands clear of the 3D text that turns above the page: below it in
// portrait, beside it in landscape, whatever the camera picture's proportions.
TEST_P(Layout, TheLiveViewStandsClearOfTheTurningText) {
  play("start\nframe\nclick Play\nwait 3.2\ntrack PAG-33-34 tracked\nframe 2\n");
  const int sw = world_->platform().screen().width(), sh = world_->platform().screen().height();
  std::optional<eng::Rect> text;
  // The text is found among the placed labels by its object's name; the optional stays empty if it
  // is not shown, which the assertion below reports.
  for (const fa::PlacedLabel& l : fa::place_labels(*world_, *font_))
    if (l.object->name() == "Scritta_camera") text = l.rect;
  ASSERT_TRUE(text) << "the 3D text is shown";
  eng::SceneObject* view = nullptr;
  for (eng::SceneObject* o : world_->objects_named("Vista_camera"))
    if (o->active()) view = o;
  // The fitter has to be there, because the loop below works out the height from the width as it
  // would.
  ASSERT_TRUE(view && view->find<eng::AspectRatioFitter>());
  const auto laid = eng::screen_rect(*view, sw, sh);
  ASSERT_TRUE(laid);
  // The view's width sets its height from the camera picture's proportions.
  const float pictures[] = {4.0f / 3, 16.0f / 9, 3.0f / 4};
  for (float aspect : pictures) {
    eng::Rect r = *laid;
    // The height changes about the view's middle. A view 800 wide and laid out 600 high becomes
    // 450 high at 16:9, and its y moves by (600 - 450) / 2 = 75; at 3:4 it grows to about 1067,
    // the case most likely to reach the text.
    r.height = r.width / aspect, r.y = laid->y + (laid->height - r.height) / 2;
    EXPECT_FALSE(overlap(*text, r)) << "a picture of aspect " << aspect << ": the text at " << text_of(*text)
                                    << ", the live view at " << text_of(r);
  }
}

// The check itself, on a 400 x 800 screen built in code: each kind of fault is found, and
// a sound screen gives none.
class LayoutFaults : public ::testing::Test {
 protected:
  // Unlike in Layout, the context and the font are made anew for each test. A skip returns before
  // the font exists, and the test body, which needs it, does not run.
  void SetUp() override {
    std::string why;
    context_ = fa::EglContext::create(why);
    if (!context_) GTEST_SKIP() << "no OpenGL ES 3 through EGL here: " << why;
    font_ = std::make_unique<fa::FontAtlas>();
    t.world.platform().screen().set_size(400, 800);
    canvas.add<eng::Canvas>();
  }
  // The position is that of the widget's middle, counted from the middle of its parent: on this
  // screen, x from -200 to 200 and y from -400 to 400 are visible.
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
  // White text on an opaque blue image, with a label as large as the button, so a plain button
  // adds no fault of its own to a case.
  eng::SceneObject& button(const std::string& name, eng::Vec2 at, const std::string& text) {
    auto& b = widget(name, canvas, {160, 60}, at);
    b.add<eng::Image>().color = {0.08f, 0.4f, 0.75f, 1};
    b.add<eng::Button>();
    label(widget("Label", b, {160, 60}, {0, 0}), text, {1, 1, 1, 1});
    return b;
  }
  std::string problems() {
    // One frame first, so that what a case has just built or destroyed is taken in before the
    // screen is checked.
    t.frames(1);
    std::string all;
    for (const std::string& p : fa::layout_problems(t.world, *font_)) all += p + "\n";
    return all;
  }

  // Declared in this order so that the world is destroyed first, then the font, then the context.
  std::unique_ptr<fa::EglContext> context_;
  std::unique_ptr<fa::FontAtlas> font_;
  test::TestWorld t;
  // A reference into the world, so it has to be declared after t, which is initialised first.
  eng::SceneObject& canvas = t.make("ui");
};

TEST_F(LayoutFaults, ASoundScreenHasNone) {
  button("Uno", {0, 100}, "Uno");
  button("Due", {0, -100}, "Due");
  // White text with no image behind it: with no opaque backdrop to compare with, it must not be
  // reported for contrast.
  label(widget("Nota", canvas, {300, 40}, {0, 300}), "Una nota", {1, 1, 1, 1});
  EXPECT_EQ(problems(), "");
}

TEST_F(LayoutFaults, EachKindOfFaultIsFound) {
  // The expected string is only the beginning of a report, or its telling part, so the exact
  // figures may change without breaking the case.
  struct Case {
    const char* what;
    std::function<void()> build;
    const char* found;
  };
  const Case cases[] = {
      {"a button under another",
       [&] {
         // The first button spans x from -80 to 80 and the second from -40 to 120, so the first
         // one's centre at 0 lies under the second, which was added later and is on top.
         button("Sotto", {0, 0}, "A"), button("Sopra", {40, 0}, "B");
       },
       "ui/Sotto: its centre presses ui/Sopra"},
      {"a button off the screen",
       [&] {
         // 160 wide around x = 150, it reaches 230, which is 30 past the right edge at 200.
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
         // The button's own label is empty, and the text above it is a sibling and not a child, so
         // it cannot pass as the button's label.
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
    // The children are copied to a vector first, since destroying them may change the list being
    // walked.
    for (eng::SceneObject* child : std::vector<eng::SceneObject*>(canvas.children())) t.world.destroy(*child);
    // Lets the removals take effect before the next case is built, so that its widgets do not meet
    // those of the one before.
    t.frames(1);
    c.build();
    // The second call runs only on failure, to print what was found instead.
    EXPECT_NE(problems().find(c.found), std::string::npos) << problems();
  }
}

// Googletest finds this by the argument's type, so it has to stay in Device's namespace; without
// it a parameter is printed as raw bytes.
void PrintTo(const Device& d, std::ostream* os) { *os << d.name; }

INSTANTIATE_TEST_SUITE_P(Screens, Layout, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });
// A derived fixture needs its own instantiation. It runs only the tests written for MapLabels;
// those of Layout are not repeated.
INSTANTIATE_TEST_SUITE_P(Screens, MapLabels, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
