/*
 * Stores each line in memory before handing the stored copy to the sink, if one is set.
 */
#include "engine/core/log.hpp"

namespace eng {

void Log::write(LogLevel level, const std::string& line) {
  lines_.push_back({level, line});
  if (sink_) sink_(lines_.back());
}

bool Log::contains(const std::string& text) const {
  for (const auto& l : lines_)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace eng
