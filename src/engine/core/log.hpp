#pragma once
// The engine log: every line the app writes for diagnosis, kept in memory so tests and the
// session runner can read it, and optionally echoed to a stream.
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class LogLevel { info, warning, error };

class Log {
 public:
  void info(const std::string& line) { write(LogLevel::info, line); }
  void warning(const std::string& line) { write(LogLevel::warning, line); }
  void error(const std::string& line) { write(LogLevel::error, line); }
  void write(LogLevel level, const std::string& line);

  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& lines() const { return lines_; }
  bool contains(const std::string& text) const;
  void clear() { lines_.clear(); }
  // Called for every new line (the runner echoes the log or writes it to a file).
  void set_sink(std::function<void(const Line&)> sink) { sink_ = std::move(sink); }

 private:
  std::vector<Line> lines_;
  std::function<void(const Line&)> sink_;
};

}  // namespace eng
