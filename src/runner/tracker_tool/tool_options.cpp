#include "runner/tracker_tool/tool_options.hpp"

namespace fa::tracker {

const char* const kTrackerUsage =
    "usage: fascicolo-ar tracker --targets DIR --camera FILE|DIR|DEVICE [--report FILE] [--threads N] [--cache FILE]\n"
    "       fascicolo-ar tracker --targets DIR --rate [--cache FILE]\n";

namespace {

int parse_threads(const std::string& text) {
  size_t used = 0;
  int n = 0;
  try {
    n = std::stoi(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || n < 1 || n > 64)
    throw UsageError("--threads needs a whole number from 1 to 64, not '" + text + "'");
  return n;
}

}  // namespace

ToolOptions parse_tool_options(const std::vector<std::string>& args) {
  ToolOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) throw UsageError(a + " needs a value");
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
      o.threads = parse_threads(value());
    else if (a == "--rate")
      o.rate = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else
      throw UsageError("unknown argument '" + a + "'");
  }
  if (o.help) return o;
  if (o.targets.empty()) throw UsageError("--targets DIR is required");
  if (o.rate && !o.camera.empty()) throw UsageError("--rate and --camera cannot be used together");
  if (!o.rate && o.camera.empty()) throw UsageError("--camera FILE|DIR|DEVICE (or --rate) is required");
  if (o.rate && !o.report.empty()) throw UsageError("--report goes with --camera, not --rate");
  return o;
}

}  // namespace fa::tracker
