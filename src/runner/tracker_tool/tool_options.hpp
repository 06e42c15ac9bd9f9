#pragma once
// The tracker tool's command line.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fa::tracker {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ToolOptions {
  std::string targets;
  std::string camera;
  std::string report;
  std::string cache;
  int threads = 1;
  bool rate = false;
  int views_per_kind = 3;  // of the rating
  bool help = false;
};

// Parses the words after "tracker". Throws UsageError naming the bad word.
ToolOptions parse_tool_options(const std::vector<std::string>& args);

// The usage lines printed with a bad command line, and the whole help of --help (the
// README's usage section holds the same text).
extern const char* const kTrackerUsage;
extern const char* const kTrackerHelp;

}  // namespace fa::tracker
