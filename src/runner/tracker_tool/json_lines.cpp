#include "runner/tracker_tool/json_lines.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/json_text.hpp"

namespace fa::tracker {
namespace {

std::string number(double v, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::isfinite(v) ? v : 0.0);
  return buffer;
}

// Target names come from file names, which may hold any bytes: quotes and control
// characters are escaped, and bytes that are not UTF-8 (a name from an old archive) become
// U+FFFD, so that every line stays JSON.
std::string quoted(const std::string& s) { return eng::json_text(s); }

}  // namespace

std::string frame_line(int frame, double ms, const FrameResult& result) {
  std::string line = "{\"frame\": ";
  line += std::to_string(frame);
  line += ", \"ms\": ";
  line += number(ms, 2);
  line += ", \"targets\": [";
  for (size_t i = 0; i < result.targets.size(); ++i) {
    const TargetResult& t = result.targets[i];
    if (i) line += ", ";
    line += "{\"name\": ";
    line += quoted(t.name);
    line += ", \"status\": \"";
    line += status_name(t.status);
    line += "\", \"corners\": [";
    for (int c = 0; c < 4; ++c) {
      if (c) line += ", ";
      line += '[';
      line += number(t.corners[c].x, 2);
      line += ", ";
      line += number(t.corners[c].y, 2);
      line += ']';
    }
    line += "]}";
  }
  return line + "]}";
}

double percentile(std::vector<double> values, double q) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  size_t rank = size_t(std::ceil(q * values.size()));
  return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

std::string summary_line(std::vector<double> ms) {
  return "{\"summary\": {\"frames\": " + std::to_string(ms.size()) +
         ", \"median_ms\": " + number(percentile(ms, 0.5), 2) + ", \"p95_ms\": " + number(percentile(ms, 0.95), 2) +
         "}}";
}

}  // namespace fa::tracker
