/*
 * Turns the command line into a ProgramOptions and holds the two texts that explain it.
 * parse_options walks the arguments once, from left to right; an option that takes a value
 * consumes the next argument, and numbers go through helpers that check them while the option's
 * name is at hand for the message. What depends on several options together is settled after the
 * loop, so their order does not matter there. Bad input leaves as a UsageError, so a caller never
 * sees half-filled options.
 */
#include "runner/options.hpp"

#include <charconv>
#include <cmath>
#include <utility>

#include "runner/script.hpp"

namespace fa {

// Written by hand, not derived from parse_options: an option added there has to be added here and
// in kHelp as well, or users will not learn of it.
const char* const kUsage =
    "usage: fascicolo-ar [--session FILE] [--scenes DIR] [--out DIR] [--dt SECONDS] [--seed N]\n"
    "                    [--screen WxH] [--orientation NAME] [--mobile] [--load-seconds S]\n"
    "                    [--log FILE] [--verbose] [--quiet] [--site HOST]\n"
    "                    [--camera FILE|DIR|DEVICE] [--targets DIR] [--window] [--open-urls]\n"
    "                    [--renderer gl|headless] [--frames DIR] [--every N]\n"
    "       fascicolo-ar tracker ...   (the image-target tracker tool)\n"
    "       fascicolo-ar --help        (every option explained)\n";

const char* const kHelp =
    "fascicolo-ar: the booklet's augmented-reality app. Without options it plays the built-in tour\n"
    "headless (the start screen, Play, every page recognised in turn with its lesson's buttons\n"
    "pressed, the captures) and prints what it showed and which files it left where.\n"
    "\n"
    "usage: fascicolo-ar [OPTION...]\n"
    "       fascicolo-ar tracker ...      the page tracker on its own (fascicolo-ar tracker --help)\n"
    "\n"
    "What to play\n"
    "  --session FILE        play this session script instead of the tour (default: the tour)\n"
    "  --window              open the app in a window: the mouse presses its buttons, keys 1 to 0\n"
    "                        and Q to O recognise the nineteen pages by hand, sound plays\n"
    "  --camera INPUT        feed the page tracker and the live camera view: a webcam (/dev/video0),\n"
    "                        a video, an image or a folder of images (default: none; pages are\n"
    "                        recognised by the script or the page keys)\n"
    "  --targets DIR         the page images the tracker recognises, one per page named by its\n"
    "                        target (PAG-03-04.png ... PAG-39-40.jpg) (default: assets/pages)\n"
    "  --scenes DIR          the scene files (default: scenes beside the program, else the\n"
    "                        source tree's)\n"
    "\n"
    "What it prints and writes\n"
    "  --out DIR             the app's data folder: captures, the contact sheet (default: out)\n"
    "  --log FILE            write the trace to FILE: every script line with its time, and under\n"
    "                        it the lines the app logged (default: none)\n"
    "  --verbose             print the trace (a session prints it by default, the tour a summary)\n"
    "  --quiet               print no trace and no summary, only dumps and errors\n"
    "  --frames DIR          write every drawn frame as DIR/frame-NNNNN.png (default: none)\n"
    "  --every N             with --frames, only every Nth frame (default: 1)\n"
    "  --renderer NAME       gl (OpenGL ES) or headless (default: gl for the tour, --window and\n"
    "                        --frames; headless for sessions)\n"
    "\n"
    "The device it simulates\n"
    "  --screen WxH          screen size in pixels (default: 1080x1920, 1920x1080 in landscape)\n"
    "  --orientation NAME    portrait, portrait-upside-down, landscape (landscape-left),\n"
    "                        landscape-left, landscape-right or unknown (default: portrait)\n"
    "  --mobile              report a phone (default: a desktop)\n"
    "  --dt SECONDS          the time of a frame (default: 0.0333, 30 frames a second)\n"
    "  --seed N              seed of the app's random numbers (default: 1)\n"
    "  --load-seconds S      how long loading a scene in the background takes (default: 3)\n"
    "  --site HOST           the publisher's site of the product and FAQ pages (default: the\n"
    "                        scene's, https://www.fascicolo4a.it)\n"
    "  --open-urls           open those pages in the system's browser (default: only recorded)\n"
    "  -h, --help            print this help\n"
    "\n"
    "Exit status\n"
    "  0  the tour or the session ran and every check held (with --window: the user quit)\n"
    "  1  a check failed: the message names the script line, what was expected, what was found;\n"
    "     or a file (a capture, a frame, the contact sheet, the log) could not be written whole\n"
    "  2  a bad command line, a script or scene file that cannot be read (the message names the\n"
    "     line), an output folder or log file that cannot be made, or no display for --window\n"
    "\n"
    "Examples\n"
    "  fascicolo-ar                                  the tour; its files land in out/\n"
    "  fascicolo-ar --session tests/sessions/ar/all_pages.session --verbose\n"
    "                                                a session script, with its trace\n"
    "  fascicolo-ar --window --camera /dev/video0    the app on a webcam: show it the printed\n"
    "                                                booklet (assets/pages/booklet.pdf)\n"
    "  fascicolo-ar --window --camera /dev/video0 --targets ~/my-pages\n"
    "                                                a teacher's own pages, one image per page\n"
    "  fascicolo-ar tracker --targets ~/my-pages --rate\n"
    "                                                how well each of those will be recognised\n";

namespace {

// In seconds. At this limit one second of 'wait' is already a million frames.
constexpr double kShortestFrame = 1e-6;

// Reads through parse_number, the scripts' own number reader, so both accept the same spellings.
// Zero passes only with zero_ok: '--load-seconds 0' is accepted and '--dt 0' refused. The upper
// limit of 1e6 is itself allowed.
double positive_number(const std::string& option, const std::string& v, bool zero_ok) {
  auto n = parse_number(v);
  if (!n || *n < 0 || (!zero_ok && *n == 0) || *n > 1e6) throw UsageError(option + ": bad number '" + v + "'");
  return *n;
}

// from_chars skips no blanks and, for an unsigned type, takes no sign, so '-1' fails here instead
// of wrapping round to a huge number. Comparing `end` with the end of the text refuses leftovers
// such as '12a', and a value beyond 64 bits comes back as an error in `ec`.
uint64_t whole_number(const std::string& option, const std::string& v) {
  uint64_t n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (v.empty() || ec != std::errc() || end != v.data() + v.size())
    throw UsageError(option + ": bad number '" + v + "'");
  return n;
}

// Splits at the first 'x': '1080x1920' gives 1080 and 1920. In '1x2x3' the second part is '2x3',
// which whole_number refuses, as it does the empty side of 'x1920'.
void screen_size(ProgramOptions& o, const std::string& v) {
  size_t x = v.find('x');
  if (x == std::string::npos) throw UsageError("--screen: expected WxH, found '" + v + "'");
  uint64_t w = whole_number("--screen", v.substr(0, x)), h = whole_number("--screen", v.substr(x + 1));
  // Compared while still 64 bits wide, so that the casts below cannot cut a huge number down to a
  // plausible int.
  if (w == 0 || h == 0 || w > uint64_t(kLargestScreenSide) || h > uint64_t(kLargestScreenSide))
    throw UsageError("--screen: bad size '" + v + "'");
  o.screen_width = static_cast<int>(w), o.screen_height = static_cast<int>(h);
}

}  // namespace

// A repeated option overwrites its earlier value. --help does not end the parsing, so a bad
// argument beside it still throws before the help can be shown.
ProgramOptions parse_options(const std::vector<std::string>& args) {
  ProgramOptions o;
  // Remembers that --screen was given; the size alone could not tell '--screen 1080x1920' from no
  // option at all.
  bool sized = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves `i` on to the value, and the loop's own ++i then steps past it. `a` stays bound to the
    // option's name, which the messages rely on. The next argument is taken whatever it looks
    // like: in '--out --quiet' the folder is named '--quiet'.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
      return args[++i];
    };
    if (a == "--session")
      o.session = value();
    else if (a == "--scenes")
      o.scenes = value();
    else if (a == "--out")
      o.out = value();
    else if (a == "--dt") {
      o.dt = positive_number(a, value(), false);
      // Shorter frames would make a script's 'wait' run for ever.
      if (o.dt < kShortestFrame) throw UsageError("--dt: frames shorter than 1e-6 s are not played");
    } else if (a == "--seed")
      o.seed = whole_number(a, value());
    else if (a == "--screen") {
      screen_size(o, value());
      sized = true;
    } else if (a == "--orientation") {
      // "landscape" names the usual way of holding a device on its side.
      auto orientation =
          value() == "landscape" ? eng::Orientation::landscape_left : eng::orientation_from_text(args[i]);
      // value() ran once, in the condition above, and left `i` on the value; args[i] therefore
      // reads the same text again without consuming another argument.
      if (!orientation) throw UsageError("--orientation: unknown orientation '" + args[i] + "'");
      o.orientation = *orientation;
    } else if (a == "--mobile")
      o.mobile = true;
    else if (a == "--load-seconds")
      o.load_seconds = positive_number(a, value(), true);
    else if (a == "--log")
      o.log_file = value();
    else if (a == "--verbose")
      o.verbose = true;
    else if (a == "--quiet")
      o.quiet = true;
    else if (a == "--site") {
      o.site = value();
      if (o.site->empty() || o.site->find_first_of(" \t\"<>") != std::string::npos)
        throw UsageError("--site: bad host '" + *o.site + "'");
    } else if (a == "--camera")
      o.camera = value();
    else if (a == "--targets")
      o.targets = value();
    else if (a == "--window")
      o.window = true;
    else if (a == "--renderer") {
      o.renderer = value();
      if (*o.renderer != "gl" && *o.renderer != "headless")
        throw UsageError("--renderer: expected gl or headless, found '" + *o.renderer + "'");
    } else if (a == "--frames")
      o.frames = value();
    else if (a == "--every") {
      o.every = whole_number(a, value());
      // whole_number lets zero through, since it is a valid seed, so the lower limit is kept here.
      if (o.every == 0) throw UsageError("--every: must be at least 1");
    } else if (a == "--open-urls")
      o.open_urls = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else
      throw UsageError("unknown argument '" + a + "'");
  }
  // Reached only by an explicitly empty value, because the default is 'out'.
  if (o.out.empty()) throw UsageError("--out: empty folder name");
  if (o.verbose && o.quiet) throw UsageError("--verbose and --quiet cannot be used together");
  // Without a size of its own, the screen is held the way the orientation says.
  bool landscape =
      o.orientation == eng::Orientation::landscape_left || o.orientation == eng::Orientation::landscape_right;
  // Turns the default 1080x1920 into 1920x1080. A size given with --screen is kept as written,
  // whatever the orientation. This has to wait for the end of the loop, because --orientation may
  // come before or after --screen.
  if (!sized && landscape) std::swap(o.screen_width, o.screen_height);
  return o;
}

}  // namespace fa
