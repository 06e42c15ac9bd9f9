#pragma once
// Session scripts: one command a line, parsed and checked before anything runs, so a bad
// script fails at once naming its line. The commands are those of the session runner
// (start, frame, wait, click, toggle, choose, call, track, tracker, screen, set, dump,
// expect).
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

enum class Op { start, frame, wait, click, toggle, choose, call, track, tracker, screen, set, dump, expect, picture };

enum class ExpectKind { object, app, file, log };

struct Command {
  std::string file;  // as messages name it
  int line = 0;
  std::string text;  // the line as written, for the trace
  Op op = Op::start;

  std::string path;               // the object (click, toggle, choose, set, dump, expect, call @PATH)
  std::string scene;              // start
  long count = 1;                 // frame
  double seconds = 0;             // wait
  bool on = false;                // toggle
  long index = 0;                 // choose
  std::string type, operation;    // call
  std::optional<Token> argument;  // call
  std::string target, status;     // track
  std::string event;              // tracker: started, paused, resumed
  int width = 0, height = 0;      // screen, expect file
  std::string orientation;        // screen
  ExpectKind expect = ExpectKind::object;
  bool dump_app = false;            // dump app
  std::string property;             // set, expect
  std::vector<Token> values;        // set, expect
  std::optional<double> tolerance;  // expect ... ~TOL
  std::string name;                 // expect file NAME
  std::string text_arg;             // expect log TEXT, picture CAPTION
  std::string where() const { return file + ":" + std::to_string(line); }
};

// Parses a whole script; throws ScriptError "FILE:LINE: problem". Only `screen` may come
// before the first `start`, unless an earlier part of the script has started the app.
std::vector<Command> parse_script(std::string_view text, const std::string& file, bool started = false);

// A number as scripts write it ("2", "-0.5", "1e-3"); nothing for anything else.
std::optional<double> parse_number(std::string_view s);

}  // namespace fa
