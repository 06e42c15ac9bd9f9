#include "platform/window/run_desktop.hpp"

#include <chrono>
#include <thread>

#include "engine/core/world.hpp"
#include "platform/audio/sdl_audio.hpp"
#include "platform/window/desktop_window.hpp"

namespace fa {

namespace {

using Clock = std::chrono::steady_clock;

// Frames run at the app's frame time; after a stall (a slow load, a dragged window) the
// loop carries on from now instead of rushing to catch up.
void pace(Clock::time_point& next, double frame_time) {
  next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frame_time));
  auto now = Clock::now();
  if (next > now)
    std::this_thread::sleep_until(next);
  else if (now - next > std::chrono::milliseconds(250))
    next = now;
}

// The new audio service carries on from the old one's master volume and clock.
void install_sound(eng::World& world, const DesktopOptions& options) {
  auto& old = world.platform().audio();
  auto sound = std::make_unique<SdlAudio>(options.assets);
  sound->set_master_volume(old.master_volume());
  sound->advance_clock(old.clock());
  world.platform().set_audio(std::move(sound));
}

}  // namespace

void run_window(eng::World& world, DesktopWindow& window, std::optional<uint64_t> frames) {
  auto next = Clock::now();
  uint64_t ran = 0;
  while (!(frames && ran >= *frames) && window.handle_events(world) &&
         !world.platform().application().quit_requested()) {
    world.step();
    window.present(world);
    ++ran;
    pace(next, world.frame_time());
  }
}

int run_desktop(eng::World& world, const DesktopOptions& options, std::ostream& err) {
  std::string error;
  auto window = DesktopWindow::open(world, options.title, error);
  if (!window) {
    err << "fascicolo-ar: " << error << "\n";
    return 2;
  }
  if (options.sound) install_sound(world, options);
  window->set_notice(options.notice);
  if (world.scenes().loaded().empty() && !world.scenes().load(0)) {
    err << "fascicolo-ar: the start scene did not load\n";
    return 2;
  }
  run_window(world, *window, options.frames);
  return 0;
}

}  // namespace fa
