#pragma once
// The engine log: every line the app writes for diagnosis, kept in memory so tests and the
// session runner can read it, and optionally echoed to a stream.
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace eng {

enum class LogLevel { info, warning, error };

class Log {
 public:
  void info(const std::string& line) { write(LogLevel::info, line); }
  void warning(const std::string& line) { write(LogLevel::warning, line); }
  void error(const std::string& line) { write(LogLevel::error, line); }
  void write(LogLevel level, const std::string& line);
  // An error written the first time only: a fault that every frame meets is said once.
  void error_once(const std::string& line) {
    if (said_once_.insert(line).second) error(line);
  }

  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& lines() const { return lines_; }
  bool contains(const std::string& text) const;
  void clear() {
    lines_.clear();
    said_once_.clear();
  }
  // Called for every new line (the runner echoes the log or writes it to a file).
  void set_sink(std::function<void(const Line&)> sink) { sink_ = std::move(sink); }

 private:
  std::vector<Line> lines_;
  std::unordered_set<std::string> said_once_;
  std::function<void(const Line&)> sink_;
};

}  // namespace eng
