#pragma once
// Session scripts: one command a line, parsed and checked before anything runs, so a bad
// script fails at once naming its line. The commands are those of the session runner
// (start, frame, wait, click, toggle, choose, call, track, tracker, screen, set, dump,
// expect).
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/screen.hpp"
#include "engine/platform/tracker_service.hpp"

namespace fa {

// The longest side of a simulated screen, on the command line and in scripts: as large as
// the textures graphics hardware draws. The renderer keeps a picture of the whole screen,
// and a larger one would not fit in memory.
constexpr int kLargestScreenSide = 16384;

// A script that cannot be parsed; the message starts with "FILE:LINE: ".
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Token {
  std::string text;
  bool quoted = false;  // written in double quotes: always a text, never a keyword
  bool operator==(const Token&) const = default;
};

// Splits a line into arguments: spaces separate them, '#' begins a comment (at the start of
// the line, or of a later argument unless a hex digit follows, as in "#2" and "#1F98FF"),
// double quotes hold spaces and quotes (escapes \" and \\). Throws
// std::invalid_argument naming the problem.
std::vector<Token> tokenize(std::string_view line);

// One struct per command, holding what that command uses.
namespace cmd {
struct Start {
  std::string scene;  // empty: build index 0
};
struct Frames {
  long count = 1;
};
struct Wait {
  double seconds = 0;
};
struct Click {
  std::string path;
};
struct Toggle {
  std::string path;
  bool on = false;
};
struct Choose {
  std::string path;
  long index = 0;
};
struct Call {
  std::string type;
  std::string path;  // TYPE@PATH.OPERATION; empty: the first behaviour of TYPE
  std::string operation;
  std::optional<Token> argument;
};
struct Track {
  std::string target;
  eng::TrackingStatus status = eng::TrackingStatus::no_pose;
};
struct Tracker {
  enum class Event { started, paused, resumed };
  Event event = Event::started;
};
struct Screen {
  int width = 0, height = 0;
  std::optional<eng::Orientation> orientation;
};
struct Set {
  std::string path;
  std::string property;
  std::vector<Token> values;
};
struct Dump {
  std::string path;  // empty: every loaded scene
};
struct DumpApp {};
// PROPERTY VALUE... [~TOL], as `expect` checks it.
struct PropertyCheck {
  std::string property;
  std::vector<Token> values;
  std::optional<double> tolerance;
};
struct Expect {
  std::string path;
  PropertyCheck check;
};
struct ExpectApp {
  PropertyCheck check;
};
struct ExpectFile {
  std::string name;
  int width = 0, height = 0;
};
struct ExpectLog {
  std::string text;
};
struct Picture {
  std::string caption;
};
}  // namespace cmd

using Action = std::variant<cmd::Start, cmd::Frames, cmd::Wait, cmd::Click, cmd::Toggle, cmd::Choose, cmd::Call,
                            cmd::Track, cmd::Tracker, cmd::Screen, cmd::Set, cmd::Dump, cmd::DumpApp, cmd::Expect,
                            cmd::ExpectApp, cmd::ExpectFile, cmd::ExpectLog, cmd::Picture>;

struct Command {
  std::string file;  // as messages name it
  int line = 0;
  std::string text;  // the line as written, for the trace
  Action action;
  std::string where() const { return file + ":" + std::to_string(line); }
};

// Parses a whole script; throws ScriptError "FILE:LINE: problem". Only `screen` may come
// before the first `start`, unless an earlier part of the script has started the app.
std::vector<Command> parse_script(std::string_view text, const std::string& file, bool started = false);

// A number as scripts write it ("2", "-0.5", "1e-3"); nothing for anything else.
std::optional<double> parse_number(std::string_view s);

}  // namespace fa
