#pragma once
// The command line of `fascicolo-ar` (see the session runner's manual).
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/screen.hpp"

namespace fa {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ProgramOptions {
  std::optional<std::string> session;
  std::optional<std::string> scenes;  // default: found by default_scenes_dir()
  std::string out = "out";
  double dt = 1.0 / 30.0;
  uint64_t seed = 1;
  int screen_width = 1080, screen_height = 1920;
  eng::Orientation orientation = eng::Orientation::portrait;
  bool mobile = false;
  double load_seconds = 3;
  // The trace (every script line and the app's log lines under it): to this file, and on
  // the screen with `verbose` (a session shows it unless `quiet`; the tour, a summary).
  std::optional<std::string> log_file;
  bool verbose = false;
  bool quiet = false;
  std::optional<std::string> site;
  // The desktop: a camera input (device, video, image or folder) for the tracker and the
  // live view, the folder of target images, a window, and opening URLs for real.
  std::optional<std::string> camera;
  std::optional<std::string> targets;  // default: assets/pages
  bool window = false;
  // Drawing: "gl" (the OpenGL ES renderer) or "headless"; by default the tour, the window
  // and --frames draw with GL, sessions headless.
  std::optional<std::string> renderer;
  std::optional<std::string> frames;  // write every --every'th frame as a PNG there
  uint64_t every = 1;
  bool open_urls = false;
  bool help = false;
};

// The usage lines printed with a bad command line, and the whole help of --help (the
// README's usage section holds the same text).
extern const char* const kUsage;
extern const char* const kHelp;

// Throws UsageError naming the bad argument.
ProgramOptions parse_options(const std::vector<std::string>& args);

}  // namespace fa
