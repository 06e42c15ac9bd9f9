#include "runner/script.hpp"

#include <charconv>
#include <cmath>
#include <map>

#include "engine/platform/screen.hpp"
#include "engine/platform/tracker_service.hpp"
#include "scene_loader/scene_folder.hpp"

namespace fa {

std::optional<double> parse_number(std::string_view s) {
  if (s.empty()) return std::nullopt;
  if (s.front() == '+') s.remove_prefix(1);
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

namespace {

bool space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// '#' opens a comment at the start of a line, and at the start of a later argument unless
// a digit or hex digit follows: "#2" is a child index and "#1F98FF" a colour.
bool starts_comment(std::string_view line, size_t i, bool first) {
  if (line[i] != '#') return false;
  return first || i + 1 >= line.size() || !hex_digit(line[i + 1]);
}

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
  if (i < line.size() && !space(line[i])) throw std::invalid_argument("a quoted argument must be followed by a space");
  return t;
}

}  // namespace

std::vector<Token> tokenize(std::string_view line) {
  std::vector<Token> out;
  size_t i = 0;
  while (true) {
    while (i < line.size() && space(line[i])) ++i;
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

void arity(const std::vector<Token>& a, size_t min, size_t max, const char* usage) {
  if (a.size() - 1 < min || a.size() - 1 > max) bad(std::string("usage: ") + usage);
}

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
void values_and_tolerance(Command& c, const std::vector<Token>& a, size_t from, bool tolerance_allowed) {
  c.values.assign(a.begin() + static_cast<long>(from), a.end());
  if (tolerance_allowed && !c.values.empty() && !c.values.back().quoted && c.values.back().text.size() > 1 &&
      c.values.back().text[0] == '~') {
    auto tol = parse_number(std::string_view(c.values.back().text).substr(1));
    if (!tol || *tol < 0) bad("bad tolerance '" + c.values.back().text + "'");
    c.tolerance = *tol;
    c.values.pop_back();
  }
}

void parse_call(Command& c, const std::vector<Token>& a) {
  arity(a, 1, 2, "call TYPE.OPERATION [ARG] or call TYPE@PATH.OPERATION [ARG]");
  const std::string& target = a[1].text;
  size_t at = target.find('@');
  size_t dot = target.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == target.size() || (at != std::string::npos && at > dot))
    bad("usage: call TYPE.OPERATION [ARG] or call TYPE@PATH.OPERATION [ARG]");
  c.operation = target.substr(dot + 1);
  if (at == std::string::npos) {
    c.type = target.substr(0, dot);
  } else {
    c.type = target.substr(0, at);
    c.path = target.substr(at + 1, dot - at - 1);
    if (c.type.empty() || c.path.empty()) bad("usage: call TYPE@PATH.OPERATION [ARG]");
  }
  if (c.type.find('.') != std::string::npos) bad("usage: call TYPE.OPERATION [ARG] (a type name has no '.')");
  if (a.size() == 3) c.argument = a[2];
}

void parse_expect(Command& c, const std::vector<Token>& a) {
  if (a.size() < 2)
    bad("usage: expect PATH PROPERTY VALUE... | expect app PROPERTY VALUE... | expect file NAME W H | expect log TEXT");
  const Token& what = a[1];
  if (!what.quoted && what.text == "file") {
    c.expect = ExpectKind::file;
    arity(a, 4, 4, "expect file NAME W H");
    c.name = a[2].text;
    c.width = static_cast<int>(whole(a[3], 0, "bad width"));
    c.height = static_cast<int>(whole(a[4], 0, "bad height"));
    return;
  }
  if (!what.quoted && what.text == "log") {
    c.expect = ExpectKind::log;
    if (a.size() < 3) bad("usage: expect log TEXT");
    for (size_t i = 2; i < a.size(); ++i) c.text_arg += (i > 2 ? " " : "") + a[i].text;
    return;
  }
  bool app = !what.quoted && what.text == "app";
  c.expect = app ? ExpectKind::app : ExpectKind::object;
  if (a.size() < 3) bad(app ? "usage: expect app PROPERTY VALUE..." : "usage: expect PATH PROPERTY VALUE...");
  if (!app) c.path = what.text;
  c.property = a[2].text;
  values_and_tolerance(c, a, 3, true);
}

void parse_screen(Command& c, const std::vector<Token>& a) {
  arity(a, 2, 3, "screen W H [ORIENTATION]");
  c.width = static_cast<int>(whole(a[1], 1, "bad width"));
  c.height = static_cast<int>(whole(a[2], 1, "bad height"));
  if (c.width > kLargestScreenSide || c.height > kLargestScreenSide)
    bad("a screen side measures at most " + std::to_string(kLargestScreenSide) + " pixels");
  if (a.size() == 4) {
    if (!eng::orientation_from_text(a[3].text))
      bad("unknown orientation '" + a[3].text +
          "' (portrait, portrait-upside-down, landscape-left, landscape-right, unknown)");
    c.orientation = a[3].text;
  }
}

void parse_arguments(Command& c, const std::vector<Token>& a) {
  switch (c.op) {
    case Op::start:
      arity(a, 0, 1, "start [SCENE]");
      if (a.size() == 2) {
        if (!valid_scene_name(a[1].text))
          bad("bad scene name '" + a[1].text + "': use only letters, digits, '_' and '-'");
        c.scene = a[1].text;
      }
      break;
    case Op::frame:
      arity(a, 0, 1, "frame [N]");
      if (a.size() == 2) c.count = whole(a[1], 1, "bad frame count");
      break;
    case Op::wait:
      arity(a, 1, 1, "wait SECONDS");
      c.seconds = non_negative(a[1], "bad number of seconds");
      break;
    case Op::click:
      arity(a, 1, 1, "click PATH");
      c.path = a[1].text;
      break;
    case Op::toggle:
      arity(a, 2, 2, "toggle PATH on|off");
      c.path = a[1].text;
      if (a[2].text != "on" && a[2].text != "off") bad("usage: toggle PATH on|off");
      c.on = a[2].text == "on";
      break;
    case Op::choose:
      arity(a, 2, 2, "choose PATH INDEX");
      c.path = a[1].text;
      c.index = whole(a[2], 0, "bad entry index");
      break;
    case Op::call: parse_call(c, a); break;
    case Op::track:
      arity(a, 2, 2, "track TARGET STATUS");
      c.target = a[1].text;
      if (!eng::tracking_status_from_text(a[2].text))
        bad("unknown status '" + a[2].text + "' (no-pose, limited, detected, tracked, extended)");
      c.status = a[2].text;
      break;
    case Op::tracker:
      arity(a, 1, 1, "tracker started|paused|resumed");
      if (a[1].text != "started" && a[1].text != "paused" && a[1].text != "resumed")
        bad("usage: tracker started|paused|resumed");
      c.event = a[1].text;
      break;
    case Op::screen: parse_screen(c, a); break;
    case Op::set:
      if (a.size() < 4) bad("usage: set PATH PROPERTY VALUE...");
      c.path = a[1].text;
      c.property = a[2].text;
      values_and_tolerance(c, a, 3, false);
      break;
    case Op::dump:
      arity(a, 0, 1, "dump [PATH] or dump app");
      if (a.size() == 2) {
        c.dump_app = !a[1].quoted && a[1].text == "app";
        if (!c.dump_app) c.path = a[1].text;
      }
      break;
    case Op::expect: parse_expect(c, a); break;
    case Op::picture:
      arity(a, 1, 1, "picture CAPTION");
      c.text_arg = a[1].text;
      break;
  }
}

const std::map<std::string, Op, std::less<>> kOps{
    {"start", Op::start},     {"frame", Op::frame},    {"wait", Op::wait}, {"click", Op::click},
    {"toggle", Op::toggle},   {"choose", Op::choose},  {"call", Op::call}, {"track", Op::track},
    {"tracker", Op::tracker}, {"screen", Op::screen},  {"set", Op::set},   {"dump", Op::dump},
    {"expect", Op::expect},   {"picture", Op::picture}};

std::string trimmed(std::string_view s) {
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && (space(s.back()) || s.back() == '\n')) s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

std::vector<Command> parse_script(std::string_view text, const std::string& file, bool started) {
  std::vector<Command> out;
  int number = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++number;
    Command c;
    c.file = file;
    c.line = number;
    c.text = trimmed(line);
    try {
      if (line.find('\0') != std::string_view::npos) bad("a NUL character");
      auto tokens = tokenize(line);
      if (tokens.empty()) continue;
      auto op = kOps.find(tokens[0].text);
      if (tokens[0].quoted || op == kOps.end()) bad("unknown command '" + tokens[0].text + "'");
      c.op = op->second;
      parse_arguments(c, tokens);
      if (c.op == Op::start) started = true;
      if (!started && c.op != Op::screen) bad("'" + tokens[0].text + "' before 'start'");
    } catch (const std::invalid_argument& e) {
      throw ScriptError(c.where() + ": " + e.what());
    }
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace fa
