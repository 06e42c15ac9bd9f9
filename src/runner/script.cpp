/*
 * Turns the text of a session script into a list of Commands. parse_script takes it line by line:
 * tokenize splits a line into words, kCommands finds the parser for the first word, and that
 * parser checks the arguments and builds the Action. Everything below parse_script reports a
 * mistake as std::invalid_argument without knowing where it is; parse_script adds the place and
 * throws a ScriptError. Nothing is run here, so whether a path or property exists is not known at
 * this stage.
 */
#include "runner/script.hpp"

#include <charconv>
#include <cmath>
#include <map>

#include "engine/platform/screen.hpp"
#include "engine/platform/tracker_service.hpp"
#include "scene_loader/scene_folder.hpp"

namespace fa {

// The whole text has to be the number: '12a' stops early and is refused. The '+' is removed by
// hand because from_chars does not take one, whereas 'inf' and 'nan' are read by it and have to be
// turned away by isfinite. The decimal sign is a point in any locale.
std::optional<double> parse_number(std::string_view s) {
  if (s.empty()) return std::nullopt;
  if (s.front() == '+') s.remove_prefix(1);
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

namespace {

// Counting '\r' as a blank lets files with Windows line ends read the same.
bool space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// '#' opens a comment at the start of a line, and at the start of a later argument unless
// a digit or hex digit follows: "#2" is a child index and "#1F98FF" a colour.
bool starts_comment(std::string_view line, size_t i, bool first) {
  if (line[i] != '#') return false;
  // A later comment that begins with a letter from a to f needs a blank after the '#': '#added' is
  // read as an argument, '# added' is not.
  return first || i + 1 >= line.size() || !hex_digit(line[i + 1]);
}

// Expects `i` on the opening quote and leaves it just past the closing one. The text "say \"hi\""
// gives say "hi", and "" gives an empty token that still counts as an argument.
Token quoted_token(std::string_view line, size_t& i) {
  Token t{"", true};
  ++i;  // the opening quote
  while (true) {
    if (i >= line.size()) throw std::invalid_argument("unterminated quoted argument");
    char c = line[i++];
    if (c == '"') break;
    if (c == '\\') {
      if (i >= line.size() || (line[i] != '"' && line[i] != '\\'))
        throw std::invalid_argument("unknown escape in a quoted argument (use \\\" or \\\\)");
      c = line[i++];
    }
    t.text += c;
  }
  // Without this, "a"b would silently become two arguments.
  if (i < line.size() && !space(line[i])) throw std::invalid_argument("a quoted argument must be followed by a space");
  return t;
}

}  // namespace

std::vector<Token> tokenize(std::string_view line) {
  std::vector<Token> out;
  size_t i = 0;
  while (true) {
    while (i < line.size() && space(line[i])) ++i;
    // An empty `out` means that no word has been read yet, which is the stricter case for '#'. The
    // test is made only where a word begins, so 'Page#2' stays whole.
    if (i >= line.size() || starts_comment(line, i, out.empty())) return out;
    if (line[i] == '"') {
      out.push_back(quoted_token(line, i));
      continue;
    }
    Token t;
    while (i < line.size() && !space(line[i])) {
      if (line[i] == '"') throw std::invalid_argument("a double quote inside an argument (quote the whole argument)");
      t.text += line[i++];
    }
    out.push_back(std::move(t));
  }
}

namespace {

[[noreturn]] void bad(const std::string& what) { throw std::invalid_argument(what); }

// a[0] is the command's own name and is not counted. The list must not be empty, or size() - 1
// would wrap round; parse_script skips lines without words.
void arity(const std::vector<Token>& a, size_t min, size_t max, const char* usage) {
  if (a.size() - 1 < min || a.size() - 1 > max) bad(std::string("usage: ") + usage);
}

// Reads a double first, so '1e3' is accepted as 1000 and '2.5' refused. The limit of 1e9 keeps the
// result within a 32-bit int, which callers cast to. A quoted number is text and does not pass.
long whole(const Token& t, long min, const char* what) {
  auto v = parse_number(t.text);
  if (t.quoted || !v || *v != std::floor(*v) || *v < min || *v > 1e9) bad(std::string(what) + ": '" + t.text + "'");
  return static_cast<long>(*v);
}

double non_negative(const Token& t, const char* what) {
  auto v = parse_number(t.text);
  if (t.quoted || !v || *v < 0 || *v > 1e7) bad(std::string(what) + ": '" + t.text + "'");
  return *v;
}

// VALUE... [~TOL]
cmd::PropertyCheck property_check(const std::vector<Token>& a, size_t from) {
  // `from` is the index of the first value, and the property's name stands just before it. 'expect
  // Cube position 1 2 3 ~0.01' with from = 3 gives position, the values 1, 2, 3 and a tolerance of
  // 0.01.
  cmd::PropertyCheck c{a[from - 1].text, {a.begin() + static_cast<long>(from), a.end()}, std::nullopt};
  // A quoted "~5" and a lone ~ remain ordinary values.
  if (!c.values.empty() && !c.values.back().quoted && c.values.back().text.size() > 1 &&
      c.values.back().text[0] == '~') {
    auto tol = parse_number(std::string_view(c.values.back().text).substr(1));
    if (!tol || *tol < 0) bad("bad tolerance '" + c.values.back().text + "'");
    c.tolerance = *tol;
    c.values.pop_back();
  }
  return c;
}

Action parse_start(const std::vector<Token>& a) {
  arity(a, 0, 1, "start [SCENE]");
  cmd::Start c;
  if (a.size() == 2) {
    if (!valid_scene_name(a[1].text)) bad("bad scene name '" + a[1].text + "': use only letters, digits, '_' and '-'");
    c.scene = a[1].text;
  }
  return c;
}

Action parse_frame(const std::vector<Token>& a) {
  arity(a, 0, 1, "frame [N]");
  cmd::Frames c;
  if (a.size() == 2) c.count = whole(a[1], 1, "bad frame count");
  return c;
}

Action parse_wait(const std::vector<Token>& a) {
  arity(a, 1, 1, "wait SECONDS");
  return cmd::Wait{non_negative(a[1], "bad number of seconds")};
}

Action parse_click(const std::vector<Token>& a) {
  arity(a, 1, 1, "click PATH");
  return cmd::Click{a[1].text};
}

Action parse_toggle(const std::vector<Token>& a) {
  arity(a, 2, 2, "toggle PATH on|off");
  if (a[2].text != "on" && a[2].text != "off") bad("usage: toggle PATH on|off");
  return cmd::Toggle{a[1].text, a[2].text == "on"};
}

Action parse_choose(const std::vector<Token>& a) {
  arity(a, 2, 2, "choose PATH INDEX");
  return cmd::Choose{a[1].text, whole(a[2], 0, "bad entry index")};
}

Action parse_call(const std::vector<Token>& a) {
  arity(a, 1, 2, "call TYPE.OPERATION [ARG] or call TYPE@PATH.OPERATION [ARG]");
  const std::string& target = a[1].text;
  // The first '@' and the last '.' are the separators, so a path may itself contain dots:
  // 'Door@Hall/Item.v2.Open' gives the type Door, the path Hall/Item.v2 and the operation Open.
  size_t at = target.find('@');
  size_t dot = target.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == target.size() || (at != std::string::npos && at > dot))
    bad("usage: call TYPE.OPERATION [ARG] or call TYPE@PATH.OPERATION [ARG]");
  cmd::Call c;
  c.operation = target.substr(dot + 1);
  if (at == std::string::npos) {
    c.type = target.substr(0, dot);
  } else {
    c.type = target.substr(0, at);
    c.path = target.substr(at + 1, dot - at - 1);
    if (c.type.empty() || c.path.empty()) bad("usage: call TYPE@PATH.OPERATION [ARG]");
  }
  // Catches 'A.B.C', where splitting at the last dot leaves 'A.B' as the type.
  if (c.type.find('.') != std::string::npos) bad("usage: call TYPE.OPERATION [ARG] (a type name has no '.')");
  if (a.size() == 3) c.argument = a[2];
  return c;
}

Action parse_track(const std::vector<Token>& a) {
  arity(a, 2, 2, "track TARGET STATUS");
  auto status = eng::tracking_status_from_text(a[2].text);
  if (!status) bad("unknown status '" + a[2].text + "' (no-pose, limited, detected, tracked, extended)");
  return cmd::Track{a[1].text, *status};
}

Action parse_tracker(const std::vector<Token>& a) {
  using Event = cmd::Tracker::Event;
  arity(a, 1, 1, "tracker started|paused|resumed");
  const std::string& e = a[1].text;
  if (e == "started") return cmd::Tracker{Event::started};
  if (e == "paused") return cmd::Tracker{Event::paused};
  if (e == "resumed") return cmd::Tracker{Event::resumed};
  // No return is needed after this, because bad() is [[noreturn]].
  bad("usage: tracker started|paused|resumed");
}

Action parse_screen(const std::vector<Token>& a) {
  arity(a, 2, 3, "screen W H [ORIENTATION]");
  cmd::Screen c;
  c.width = static_cast<int>(whole(a[1], 1, "bad width"));
  c.height = static_cast<int>(whole(a[2], 1, "bad height"));
  if (c.width > kLargestScreenSide || c.height > kLargestScreenSide)
    bad("a screen side measures at most " + std::to_string(kLargestScreenSide) + " pixels");
  if (a.size() == 4) {
    // The short form 'landscape' is added by parse_options for the command line only; here the
    // text goes to orientation_from_text as it stands.
    c.orientation = eng::orientation_from_text(a[3].text);
    if (!c.orientation)
      bad("unknown orientation '" + a[3].text +
          "' (portrait, portrait-upside-down, landscape-left, landscape-right, unknown)");
  }
  return c;
}

Action parse_set(const std::vector<Token>& a) {
  // Tested by hand instead of with arity, as the number of values has no upper limit.
  if (a.size() < 4) bad("usage: set PATH PROPERTY VALUE...");
  return cmd::Set{a[1].text, a[2].text, {a.begin() + 3, a.end()}};
}

Action parse_dump(const std::vector<Token>& a) {
  arity(a, 0, 1, "dump [PATH] or dump app");
  if (a.size() == 1) return cmd::Dump{};
  // Quoting is the way to reach an object whose path is 'app': 'dump "app"' falls through to the
  // path form.
  if (!a[1].quoted && a[1].text == "app") return cmd::DumpApp{};
  return cmd::Dump{a[1].text};
}

// The words file, log and app select a special form only when unquoted; in quotes they are paths
// like any other.
Action parse_expect(const std::vector<Token>& a) {
  if (a.size() < 2)
    bad("usage: expect PATH PROPERTY VALUE... | expect app PROPERTY VALUE... | expect file NAME W H | expect log TEXT");
  const Token& what = a[1];
  if (!what.quoted && what.text == "file") {
    arity(a, 4, 4, "expect file NAME W H");
    return cmd::ExpectFile{a[2].text, static_cast<int>(whole(a[3], 0, "bad width")),
                           static_cast<int>(whole(a[4], 0, "bad height"))};
  }
  if (!what.quoted && what.text == "log") {
    if (a.size() < 3) bad("usage: expect log TEXT");
    cmd::ExpectLog c;
    // Joined by single blanks, so a text with several blanks in a row has to be quoted to keep
    // them.
    for (size_t i = 2; i < a.size(); ++i) c.text += (i > 2 ? " " : "") + a[i].text;
    return c;
  }
  if (!what.quoted && what.text == "app") {
    if (a.size() < 3) bad("usage: expect app PROPERTY VALUE...");
    return cmd::ExpectApp{property_check(a, 3)};
  }
  if (a.size() < 3) bad("usage: expect PATH PROPERTY VALUE...");
  return cmd::Expect{what.text, property_check(a, 3)};
}

Action parse_picture(const std::vector<Token>& a) {
  arity(a, 1, 1, "picture CAPTION");
  return cmd::Picture{a[1].text};
}

using Parser = Action (*)(const std::vector<Token>&);
// A new command needs a parser and an entry here. Each parser gets the whole line's tokens, its
// own name included at index 0.
const std::map<std::string, Parser, std::less<>> kCommands{
    {"start", parse_start},     {"frame", parse_frame},    {"wait", parse_wait}, {"click", parse_click},
    {"toggle", parse_toggle},   {"choose", parse_choose},  {"call", parse_call}, {"track", parse_track},
    {"tracker", parse_tracker}, {"screen", parse_screen},  {"set", parse_set},   {"dump", parse_dump},
    {"expect", parse_expect},   {"picture", parse_picture}};

std::string trimmed(std::string_view s) {
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && (space(s.back()) || s.back() == '\n')) s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

// `started` set to true accepts a script that continues an app already running, without a 'start'
// of its own.
std::vector<Command> parse_script(std::string_view text, const std::string& file, bool started) {
  std::vector<Command> out;
  int number = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    // One past the end stops the loop. For "start\nwait 1", 12 characters long, `pos` goes 0, 6,
    // 13. A final newline yields one more empty line, which is skipped.
    pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
    // Blank and comment lines are counted as well, so the number matches what an editor shows.
    ++number;
    Command c;
    c.file = file;
    c.line = number;
    c.text = trimmed(line);
    try {
      if (line.find('\0') != std::string_view::npos) bad("a NUL character");
      auto tokens = tokenize(line);
      if (tokens.empty()) continue;
      auto parser = kCommands.find(tokens[0].text);
      if (tokens[0].quoted || parser == kCommands.end()) bad("unknown command '" + tokens[0].text + "'");
      c.action = parser->second(tokens);
      // Set before the test below, so that 'start' itself passes it; 'screen' is the one other
      // command allowed earlier.
      if (std::holds_alternative<cmd::Start>(c.action)) started = true;
      if (!started && !std::holds_alternative<cmd::Screen>(c.action)) bad("'" + tokens[0].text + "' before 'start'");
    } catch (const std::invalid_argument& e) {
      throw ScriptError(c.where() + ": " + e.what());
    }
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace fa
