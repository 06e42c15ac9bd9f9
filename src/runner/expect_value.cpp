/*
 * Compares a dumped value with the words of a script, and turns such words into JSON. mismatch
 * picks the comparison by the actual value's type: lists go item by item through list_matches,
 * other values through scalar_matches. On failure it builds the message from written and shown.
 * values_as_json goes the other way and takes its shape from an example value. Both directions
 * share the colour reader.
 */
#include "runner/expect_value.hpp"

#include <cmath>

#include "engine/core/json_text.hpp"
#include "engine/core/math.hpp"

namespace fa {

namespace {

// [[1, 2], [3, 4]] becomes four items, so a script writes nested lists as one flat row; an object
// stays a single item.
void flatten(const Dump& d, std::vector<const Dump*>& out) {
  if (d.is_array())
    for (auto& e : d) flatten(e, out);
  else
    out.push_back(&d);
}

bool numbers_match(double actual, double expected, Comparison how) {
  double diff = std::fabs(actual - expected);
  // Angles are compared around the circle: 350 against 10 differs by 20, not 340.
  if (how.angles) diff = std::fabs(std::remainder(actual - expected, 360.0));
  return diff <= how.tolerance;
}

// Quotes make a word plain text, so a quoted "true" does not match the boolean; numbers and
// strings ignore the quotes.
bool scalar_matches(const Dump& actual, const Token& t, Comparison how) {
  if (actual.is_number()) {
    auto v = parse_number(t.text);
    return v && numbers_match(actual.get<double>(), *v, how);
  }
  if (actual.is_boolean()) return !t.quoted && t.text == (actual.get<bool>() ? "true" : "false");
  if (actual.is_null()) return !t.quoted && t.text == "null";
  if (actual.is_string()) return actual.get<std::string>() == t.text;
  // Objects are compared as JSON; accept comes first because parse throws on malformed text.
  return Dump::accept(t.text) && Dump::parse(t.text) == actual;
}

int hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA" as four numbers from 0 to 1.
std::optional<std::vector<double>> colour(const std::string& s) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
  // Alpha starts at 1, which "#RRGGBB" leaves as it is.
  std::vector<double> out{0, 0, 0, 1};
  for (size_t i = 1, k = 0; i + 1 < s.size(); i += 2, ++k) {
    int hi = hex(s[i]), lo = hex(s[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out[k] = (hi * 16 + lo) / 255.0;
  }
  return out;
}

bool list_matches(const Dump& actual, const std::vector<Token>& expected, Comparison how) {
  std::vector<const Dump*> items;
  flatten(actual, items);
  if (expected.size() == 1 && !expected[0].quoted && (items.size() == 3 || items.size() == 4)) {
    if (auto c = colour(expected[0].text)) {
      // Colour text has steps of 1/255, so at least half a step of difference is allowed. With
      // three items the alpha is not looked at.
      for (size_t i = 0; i < items.size(); ++i)
        if (!items[i]->is_number() || std::fabs(items[i]->get<double>() - (*c)[i]) > std::max(how.tolerance, 0.5 / 255))
          return false;
      return true;
    }
  }
  if (items.size() != expected.size()) return false;
  for (size_t i = 0; i < items.size(); ++i)
    if (!scalar_matches(*items[i], expected[i], how)) return false;
  return true;
}

}  // namespace

// Whole numbers without a decimal point, as scripts write them.
static Dump plain(const Dump& d) {
  // 3.0 is shown as 3; the bound keeps the cast within the range of long long.
  if (d.is_number_float() && std::fabs(d.get<double>()) < 1e15 && d.get<double>() == std::floor(d.get<double>()))
    return static_cast<long long>(d.get<double>());
  if (!d.is_structured()) return d;
  Dump out = d;
  for (auto& e : out) e = plain(e);
  return out;
}

std::string shown(const Dump& value) { return eng::json_text(plain(value)); }

std::string written(const std::vector<Token>& values) {
  std::string out;
  for (auto& v : values) {
    if (!out.empty()) out += ' ';
    out += v.quoted || v.text.find(' ') != std::string::npos ? "\"" + v.text + "\"" : v.text;
  }
  return out.empty() ? "nothing" : out;
}

std::optional<std::string> mismatch(const Dump& actual, const std::vector<Token>& expected, Comparison how) {
  bool ok = false;
  if (actual.is_array()) {
    ok = list_matches(actual, expected, how);
  } else if (actual.is_string() && expected.size() != 1) {
    // Several unquoted words can stand for one string, joined by single spaces; no words at all
    // match the empty string.
    std::string joined;
    for (size_t i = 0; i < expected.size(); ++i) joined += (i ? " " : "") + expected[i].text;
    ok = actual.get<std::string>() == joined;
  } else {
    ok = expected.size() == 1 && scalar_matches(actual, expected[0], how);
  }
  if (ok) return std::nullopt;
  return "expected " + written(expected) + ", found " + shown(actual);
}

Dump values_as_json(const std::vector<Token>& values, const Dump& like) {
  auto scalar = [](const Token& t) -> Dump {
    if (t.quoted) return t.text;
    if (t.text == "true") return true;
    if (t.text == "false") return false;
    if (t.text == "null") return nullptr;
    if (auto v = parse_number(t.text)) {
      // Whole numbers stay integers, which enumeration fields require.
      if (*v == std::floor(*v) && std::fabs(*v) < 9e15) return static_cast<long long>(*v);
      return *v;
    }
    return t.text;
  };
  if (like.is_string()) {
    std::string joined;
    for (size_t i = 0; i < values.size(); ++i) joined += (i ? " " : "") + values[i].text;
    return joined;
  }
  // A lone colour stays text even where a list is expected; another lone value there becomes a
  // list of one.
  bool colour_text = values.size() == 1 && !values[0].quoted && colour(values[0].text);
  if (values.size() == 1 && (!like.is_array() || colour_text)) return scalar(values[0]);
  Dump out = Dump::array();
  for (auto& v : values) out.push_back(scalar(v));
  return out;
}

}  // namespace fa
