#pragma once
// `fascicolo-ar --window`: the app on a desktop, in real time, with sound.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace eng {
class World;
class Texture;
}  // namespace eng

namespace fa {

class DesktopWindow;

struct DesktopOptions {
  std::filesystem::path assets = "assets";  // where the clips' paths start
  bool sound = true;
  std::string title = "fascicolo-ar";
  // Stop after this many frames (a demo or a check); empty: run until the user quits.
  std::optional<uint64_t> frames;
  // Shown over the app's view all along (see DesktopWindow::set_notice); nullptr: nothing.
  std::shared_ptr<const eng::Texture> notice;
};

// The frame loop: handle the user's input, run a frame, show it, wait for the frame time
// to pass; until the user or the app quits, or `frames` frames have run.
void run_window(eng::World& world, DesktopWindow& window, std::optional<uint64_t> frames = std::nullopt);

// Opens the window (without a display: writes "no display: --window needs a graphical
// session" to `err` and returns 2), puts the SDL sound in place of the world's audio
// service, opens build scene 0 when no scene is loaded yet, and runs the loop. Returns the
// program's exit status: 0 when the user quit.
int run_desktop(eng::World& world, const DesktopOptions& options, std::ostream& err);

}  // namespace fa
