/*
 * Turns the words of the tracker command line into a ToolOptions, and holds the usage and help
 * texts. parse_tool_options walks the words once, taking a value after the options that need one,
 * and checks how the options fit together when the walk is done. What it refuses leaves as a
 * UsageError whose message names the option or word, for the caller to print.
 */
#include "runner/tracker_tool/tool_options.hpp"

namespace fa::tracker {

const char* const kTrackerUsage =
    "usage: fascicolo-ar tracker --targets DIR --camera FILE|DIR|DEVICE [--report FILE] [--threads N] [--cache FILE]\n"
    "       fascicolo-ar tracker --targets DIR --rate [--views N] [--threads N] [--cache FILE]\n"
    "       fascicolo-ar tracker --help   (every option explained)\n";

// The defaults and the thread range are written out by hand here, so they must change together
// with ToolOptions and the limits in parse_tool_options.
const char* const kTrackerHelp =
    "fascicolo-ar tracker: the page tracker on its own. It shows what the tracker sees in a camera's\n"
    "pictures, or rates how well it recognises each picture of a folder of targets.\n"
    "\n"
    "usage: fascicolo-ar tracker --targets DIR --camera INPUT [--report FILE] [--threads N] [--cache FILE]\n"
    "       fascicolo-ar tracker --targets DIR --rate [--views N] [--threads N] [--cache FILE]\n"
    "\n"
    "  --targets DIR     the targets: one .png, .jpg or .jpeg picture each, named by its target name\n"
    "                    (PAG-03-04.png) (required)\n"
    "  --camera INPUT    a webcam (/dev/video0), a video, an image or a folder of images, played through\n"
    "                    the tracker: one JSON line a frame, with every target seen, its status and its\n"
    "                    corners in frame pixels, then a summary line with the frame times\n"
    "  --rate            instead, rate each target from 0 to 5 by how it is found and followed in views\n"
    "                    made of it, with its features and the targets it could be confused with; a few\n"
    "                    seconds a target; the lines begin with a legend of their numbers\n"
    "  --views N         with --rate, views of each kind (size, tilt, blur, light, covered) (default: 3)\n"
    "  --report FILE     with --camera, also write the lines to FILE (default: none)\n"
    "  --threads N       threads the tracker may use, 1 to 64 (default: 1)\n"
    "  --cache FILE      keep the targets' features in FILE and use them again while the pictures stay\n"
    "                    the same (default: none, built on every start)\n"
    "  -h, --help        print this help\n"
    "\n"
    "Exit status\n"
    "  0  done\n"
    "  2  a bad command line, or a target folder, picture or camera input that cannot be used (the\n"
    "     message says which)\n"
    "\n"
    "Examples\n"
    "  fascicolo-ar tracker --targets assets/pages --camera /dev/video0\n"
    "                                     what the tracker sees of the booklet on a webcam\n"
    "  fascicolo-ar tracker --targets ~/my-pages --rate --threads 4\n"
    "                                     how well a teacher's own pages will be recognised\n";

namespace {

// Reads a whole number within [least, most] or throws. stoi stops at the first character it cannot
// use, so the count of used characters exposes trailing text: "4x" uses 1 of 2 and is refused.
// Words without a number and numbers too big for an int raise exceptions, which end in the same
// message. An empty text passes the count with n at 0, so it is the range, starting at 1 for both
// callers, that refuses it.
int whole_number(const std::string& option, const std::string& text, int least, int most) {
  size_t used = 0;
  int n = 0;
  try {
    n = std::stoi(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || n < least || n > most)
    throw UsageError(option + " needs a whole number from " + std::to_string(least) + " to " + std::to_string(most) +
                     ", not '" + text + "'");
  return n;
}

}  // namespace

ToolOptions parse_tool_options(const std::vector<std::string>& args) {
  ToolOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> std::string {
      // A following word that starts with "--" is taken as the next option, so "--targets --rate"
      // fails here. A single dash is let through, so "--views -1" reaches the range message
      // instead.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) throw UsageError(a + " needs a value");
      // Moves the loop past the value; `a` still refers to the option itself, so later messages
      // name it.
      return args[++i];
    };
    if (a == "--targets")
      o.targets = value();
    else if (a == "--camera")
      o.camera = value();
    else if (a == "--report")
      o.report = value();
    else if (a == "--cache")
      o.cache = value();
    else if (a == "--threads")
      o.threads = whole_number(a, value(), 1, 64);
    else if (a == "--views")
      o.views_per_kind = whole_number(a, value(), 1, 50);
    else if (a == "--rate")
      o.rate = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else
      throw UsageError("unknown argument '" + a + "'");
  }
  // Help needs no other option, so it returns before the checks. An unknown word or a missing
  // value has already thrown by now, even with --help.
  if (o.help) return o;
  if (o.targets.empty()) throw UsageError("--targets DIR is required");
  if (o.rate && !o.camera.empty()) throw UsageError("--rate and --camera cannot be used together");
  if (!o.rate && o.camera.empty()) throw UsageError("--camera FILE|DIR|DEVICE (or --rate) is required");
  if (o.rate && !o.report.empty()) throw UsageError("--report goes with --camera, not --rate");
  return o;
}

}  // namespace fa::tracker
