/*
 * Drives the SDL desktop window without a real display. One test calls run_desktop under
 * environments that offer no display and checks the exit status, the message and that no frame
 * ran. The others share a fixture that builds a small scene with a button and an image target,
 * opens a window on SDL's dummy driver and passes hand-built events to handle() or runs
 * run_window(). The scene's callbacks fill a click counter and a status list in the fixture, and
 * the tests read those together with the world's frame count.
 */
#include "platform/window/desktop_window.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include <SDL2/SDL.h>

#include "engine/components/image_target.hpp"
#include "engine/components/texture.hpp"
#include "engine/components/ui.hpp"
#include "platform/window/run_desktop.hpp"
#include "support/scene_builder.hpp"

namespace fa {
namespace {

// Sets an environment variable for one test, putting the old value back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string before the change, because setenv may invalidate the
    // pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  // A variable that was unset before is unset again, not left as an empty string.
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  // Only the pointer is kept for the destructor, so the name must outlive this object; string
  // literals do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DesktopWindow, WithoutADisplayTheProgramSaysSoAndExitsWithStatus2) {
  struct Case {
    const char* what;
    const char* driver;
    const char* display;
  };
  const Case cases[] = {{"no such video driver", "no_such_driver", ":0"},
                        {"no X display", "x11", nullptr},
                        {"no session at all (SDL would fall back to drawing into memory)", nullptr, nullptr}};
  for (const Case& c : cases) {
    // These are rebuilt on each pass, so every case starts from the original environment.
    // WAYLAND_DISPLAY is cleared so that a session named there cannot supply the display.
    ScopedEnv driver("SDL_VIDEODRIVER", c.driver), display("DISPLAY", c.display), wayland("WAYLAND_DISPLAY", nullptr);
    test::TestWorld t;
    std::ostringstream err;
    EXPECT_EQ(run_desktop(t.world, DesktopOptions{}, err), 2) << c.what;
    EXPECT_EQ(err.str(), "fascicolo-ar: no display: --window needs a graphical session\n") << c.what;
    EXPECT_EQ(t.world.frame(), 0u) << c.what;  // nothing ran
  }
}

// SDL's dummy video driver opens windows on no display, so the whole input path runs here.
class DummyWindow : public ::testing::Test {
 protected:
  DummyWindow() {
    t.world.platform().screen().set_size(400, 800);
    auto& canvas = t.make("ui");
    canvas.add<eng::Canvas>();
    auto& play = t.make("play", &canvas);
    play.add<eng::RectTransform>().size = {200, 100};  // x 100..300, y 350..450
    play.add<eng::Button>().on_click.add_listener(play.get<eng::Button>(), [this] { ++clicks; });
    auto& page = t.make("PAG-07-08");
    page.add<eng::ImageTarget>().target_name = "PAG-07-08";
    t.world.platform().tracker().register_status_handler(
        page.get<eng::ImageTarget>(), page.get<eng::ImageTarget>(),
        [this](eng::TrackingStatus, eng::TrackingStatus now) { seen.push_back(now); });
    // A failed open leaves the pointer empty and its reason in error, so the tests assert window
    // before using it.
    window = DesktopWindow::open(t.world, "test", error);
  }
  // A press is sent as the button's release alone; x and y are window pixels counted from the top
  // left.
  SDL_Event mouse_up(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x, e.button.y = y;
    return e;
  }
  SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
  }
  // Members are built in this order and destroyed in reverse: the driver is chosen before the
  // window opens, and the window goes before the world and the environment.
  ScopedEnv driver{"SDL_VIDEODRIVER", "dummy"};
  test::TestWorld t;
  std::string error;
  std::unique_ptr<DesktopWindow> window;
  int clicks = 0;
  std::vector<eng::TrackingStatus> seen;
};

TEST_F(DummyWindow, AClickInTheWindowPressesTheControlUnderIt) {
  ASSERT_TRUE(window) << error;
  Size size = window->size();
  ASSERT_NEAR(size.width * 2, size.height, 1);  // the screen's aspect
  // The middle of the window is the middle of the screen, on the button; the top is not.
  EXPECT_TRUE(window->handle(t.world, mouse_up(size.width / 2, size.height / 2)));
  // Height 2 lies far from the button's band in the middle. handle() still returns true, as its
  // result means "keep running", not "something was hit".
  EXPECT_TRUE(window->handle(t.world, mouse_up(size.width / 2, 2)));
  EXPECT_EQ(clicks, 1);
}

TEST_F(DummyWindow, APageKeyReportsThePageTrackedOnceAPress) {
  ASSERT_TRUE(window) << error;
  EXPECT_TRUE(window->handle(t.world, key(SDLK_3)));
  EXPECT_TRUE(window->handle(t.world, key(SDLK_3, true)));  // held down: no repeats
  // The scene has no target for this key's page, so the list stays at one entry.
  EXPECT_TRUE(window->handle(t.world, key(SDLK_4)));        // another page
  EXPECT_EQ(seen, (std::vector<eng::TrackingStatus>{eng::TrackingStatus::tracked}));
}

TEST_F(DummyWindow, EscapeAndClosingTheWindowQuit) {
  ASSERT_TRUE(window) << error;
  EXPECT_FALSE(window->handle(t.world, key(SDLK_ESCAPE)));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(window->handle(t.world, quit));
}

TEST_F(DummyWindow, TheLoopRunsFramesAndShowsThemUntilTheAppQuits) {
  ASSERT_TRUE(window) << error;
  run_window(t.world, *window, 3);
  EXPECT_EQ(t.world.frame(), 3u);
  t.world.platform().application().quit();
  // With no frame count given, the loop returns only because the app has quit, and it adds no
  // frame.
  run_window(t.world, *window);
  EXPECT_EQ(t.world.frame(), 3u);
}

// Without a camera the window shows a notice over the app; the page keys work on.
TEST_F(DummyWindow, ANoticeShowsOverEveryFrameAndThePageKeysWorkOn) {
  ASSERT_TRUE(window) << error;
  // The notice is wider than the 400 pixel screen and partly transparent.
  auto notice = std::make_shared<eng::Texture>(600, 60);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 600; ++x) notice->set_pixel(x, y, {0, 0, 0, 190});
  window->set_notice(notice);
  run_window(t.world, *window, 2);
  EXPECT_TRUE(window->handle(t.world, key(SDLK_3)));
  EXPECT_EQ(seen, (std::vector<eng::TrackingStatus>{eng::TrackingStatus::tracked}));
  // A null texture takes the notice away; the last run brings the count to 2 + 1 = 3 frames.
  window->set_notice(nullptr);
  run_window(t.world, *window, 1);
  EXPECT_EQ(t.world.frame(), 3u);
}

}  // namespace
}  // namespace fa
