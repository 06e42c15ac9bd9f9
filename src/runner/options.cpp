#include "runner/options.hpp"

#include <charconv>
#include <cmath>

#include "runner/script.hpp"

namespace fa {

const char* const kUsage =
    "usage: fascicolo-ar [--session FILE] [--scenes DIR] [--out DIR] [--dt SECONDS] [--seed N]\n"
    "                    [--screen WxH] [--orientation NAME] [--mobile] [--load-seconds S]\n"
    "                    [--log FILE] [--quiet] [--site HOST]\n"
    "                    [--camera FILE|DIR|DEVICE] [--targets DIR] [--window] [--open-urls]\n"
    "                    [--renderer gl|headless] [--frames DIR] [--every N]\n"
    "       fascicolo-ar tracker ...   (the image-target tracker tool)\n";

namespace {

constexpr double kShortestFrame = 1e-6;

double positive_number(const std::string& option, const std::string& v, bool zero_ok) {
  auto n = parse_number(v);
  if (!n || *n < 0 || (!zero_ok && *n == 0) || *n > 1e6) throw UsageError(option + ": bad number '" + v + "'");
  return *n;
}

uint64_t whole_number(const std::string& option, const std::string& v) {
  uint64_t n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (v.empty() || ec != std::errc() || end != v.data() + v.size())
    throw UsageError(option + ": bad number '" + v + "'");
  return n;
}

void screen_size(ProgramOptions& o, const std::string& v) {
  size_t x = v.find('x');
  if (x == std::string::npos) throw UsageError("--screen: expected WxH, found '" + v + "'");
  uint64_t w = whole_number("--screen", v.substr(0, x)), h = whole_number("--screen", v.substr(x + 1));
  if (w == 0 || h == 0 || w > uint64_t(kLargestScreenSide) || h > uint64_t(kLargestScreenSide))
    throw UsageError("--screen: bad size '" + v + "'");
  o.screen_width = static_cast<int>(w), o.screen_height = static_cast<int>(h);
}

}  // namespace

ProgramOptions parse_options(const std::vector<std::string>& args) {
  ProgramOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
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
    else if (a == "--screen")
      screen_size(o, value());
    else if (a == "--orientation") {
      auto orientation = eng::orientation_from_text(value());
      if (!orientation) throw UsageError("--orientation: unknown orientation '" + args[i] + "'");
      o.orientation = *orientation;
    } else if (a == "--mobile")
      o.mobile = true;
    else if (a == "--load-seconds")
      o.load_seconds = positive_number(a, value(), true);
    else if (a == "--log")
      o.log_file = value();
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
      if (o.every == 0) throw UsageError("--every: must be at least 1");
    } else if (a == "--open-urls")
      o.open_urls = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else
      throw UsageError("unknown argument '" + a + "'");
  }
  if (o.out.empty()) throw UsageError("--out: empty folder name");
  return o;
}

}  // namespace fa
