/*
 * Turns a UTF-8 string into glyph rectangles placed in a box. The text is decoded, its tags are
 * resolved into a style for each character, the styled characters are cut into lines, and the
 * lines are then aligned and walked with a pen. Lines refer to the styled text by index, so that
 * list must stay unchanged until layout ends. Sizes are rounded to whole pixels before the font is
 * asked for anything, both when measuring and when placing.
 */
#include "platform/render/text_layout.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace fa {

namespace {

struct Styled {
  char32_t c;
  float size;
  bool bold;
  eng::Color color;
};

// Takes a known name, #RRGGBB or #RRGGBBAA; anything else gives nothing. For instance "#ff8000"
// yields 255, 128, 0 with alpha 255.
std::optional<eng::Color> parse_color(const std::string& v) {
  static const std::pair<const char*, eng::Color> named[] = {
      {"red", {1, 0, 0, 1}},   {"green", {0, 0.5f, 0, 1}},        {"blue", {0, 0, 1, 1}},      {"white", {1, 1, 1, 1}},
      {"black", {0, 0, 0, 1}}, {"yellow", {1, 0.92f, 0.016f, 1}}, {"orange", {1, 0.65f, 0, 1}}};
  for (auto& [name, c] : named)
    if (v == name) return c;
  if (v.size() != 7 && v.size() != 9) return std::nullopt;
  if (v[0] != '#') return std::nullopt;
  // stoi throws when it finds no hexadecimal digit, which the handler below turns into an empty
  // result.
  auto byte = [&](size_t at) { return std::stoi(v.substr(at, 2), nullptr, 16); };
  try {
    return eng::Color::from_bytes(byte(1), byte(3), byte(5), v.size() == 9 ? byte(7) : 255);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Applies one tag to the style stacks; false when it is no tag we know (then it shows).
bool apply_tag(const std::string& tag, std::vector<bool>& bold, std::vector<eng::Color>& colors,
               std::vector<float>& sizes) {
  std::string name = tag, value;
  if (auto eq = tag.find('='); eq != std::string::npos) name = tag.substr(0, eq), value = tag.substr(eq + 1);
  if (!value.empty() && value.front() == '"' && value.back() == '"' && value.size() >= 2)
    value = value.substr(1, value.size() - 2);
  // The bottom entry is the base style and stays, so a stray closing tag does nothing and back()
  // always has an element.
  auto pop = [](auto& stack) {
    if (stack.size() > 1) stack.pop_back();
  };
  if (name == "b") {
    bold.push_back(true);
  } else if (name == "/b") {
    pop(bold);
  } else if (name == "color") {
    auto c = parse_color(value);
    eng::Color chosen = c ? *c : colors.back();
    // A tag's own alpha is scaled by the base colour's, so text faded to 0.5 keeps its coloured
    // words at 0.5 too.
    chosen.a *= colors.front().a;
    colors.push_back(chosen);
  } else if (name == "/color") {
    pop(colors);
  } else if (name == "size") {
    float s = sizes.back();
    try {
      s = std::stof(value);
    } catch (const std::exception&) {
      // a size that is no number keeps the current one
    }
    // Pushed even when the number could not be read, so that the closing tag removes this entry
    // and not an outer one.
    sizes.push_back(s);
  } else if (name == "/size") {
    pop(sizes);
  } else if (name != "i" && name != "/i") {  // italics are shown upright
    return false;
  }
  return true;
}

// The three stacks are independent, so tags of different kinds may close in any order.
std::vector<Styled> style_text(const std::u32string& text, const TextStyle& style) {
  std::vector<Styled> out;
  std::vector<bool> bold{false};
  std::vector<eng::Color> colors{style.color};
  std::vector<float> sizes{style.size};
  for (size_t i = 0; i < text.size(); ++i) {
    if (style.rich && text[i] == U'<') {
      size_t close = text.find(U'>', i);
      if (close != std::u32string::npos) {
        std::string tag;
        for (size_t k = i + 1; k < close; ++k) tag += text[k] < 128 ? char(text[k]) : '?';
        // After an unknown tag only its '<' is output and reading goes on at the next character,
        // so in "<x<b>" the inner <b> still takes effect.
        if (apply_tag(tag, bold, colors, sizes)) {
          i = close;
          continue;
        }
      }
    }
    // A tab (after a list's bullet) sets the item's text off by a few spaces.
    if (text[i] == U'\t') {
      for (int k = 0; k < 3; ++k) out.push_back({U' ', sizes.back(), bold.back(), colors.back()});
      continue;
    }
    out.push_back({text[i], sizes.back(), bold.back(), colors.back()});
  }
  return out;
}

// The range is half open: the character at `end` is not part of the line.
struct Line {
  size_t begin = 0, end = 0;  // into the styled text
  float width = 0, ascent = 0, height = 0;
};

float advance_of(FontAtlas& font, const Styled& s) { return font.glyph(s.c, int(std::lround(s.size)), s.bold).advance; }

// Fills each line greedily and breaks at the last space that fits. With advances of 10 and a wrap
// of 50, "aaa bbb" overflows at the second b (60 > 50): the line ends before the space with width
// 30, and the next starts at the first b.
std::vector<Line> break_lines(FontAtlas& font, const std::vector<Styled>& text, float wrap, float default_size) {
  std::vector<Line> lines;
  Line line;
  float pen = 0;
  size_t last_space = std::string::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i].c == U'\n') {
      line.end = i, line.width = pen;
      lines.push_back(line);
      line = Line{i + 1}, pen = 0, last_space = std::string::npos;
      continue;
    }
    float a = advance_of(font, text[i]);
    // A line keeps at least one character even if that alone is too wide, so wrapping always moves
    // forward. A space may overhang, as trailing blanks are trimmed later.
    if (wrap > 0 && pen + a > wrap && i > line.begin && text[i].c != U' ') {
      // A word longer than the line has no space to break at and is split before the current
      // character.
      size_t cut = last_space != std::string::npos ? last_space : i;
      line.end = cut;
      line.width = 0;
      for (size_t k = line.begin; k < cut; ++k) line.width += advance_of(font, text[k]);
      lines.push_back(line);
      size_t next = cut < text.size() && text[cut].c == U' ' ? cut + 1 : cut;
      // Characters already passed since the break now belong to the new line, so the pen is
      // measured again from its start.
      line = Line{next}, pen = 0, last_space = std::string::npos;
      for (size_t k = next; k < i; ++k) pen += advance_of(font, text[k]);
    }
    if (text[i].c == U' ') last_space = i;
    pen += a;
  }
  line.end = text.size(), line.width = pen;
  lines.push_back(line);
  for (Line& l : lines) {
    // An empty line takes the default size and so still has height; otherwise the largest
    // character decides, and one bold character selects the bold metrics.
    float size = l.begin < l.end ? 0 : default_size;
    bool bold = false;
    for (size_t k = l.begin; k < l.end; ++k) size = std::max(size, text[k].size), bold = bold || text[k].bold;
    LineMetrics m = font.metrics(int(std::lround(std::max(size, 1.0f))), bold);
    l.ascent = m.ascender, l.height = m.height;
    // Trailing blanks do not count against the alignment.
    while (l.end > l.begin && text[l.end - 1].c == U' ') l.width -= advance_of(font, text[--l.end]);
  }
  return lines;
}

// The share of the spare room put before the text: 0, 0.5 or 1. A name that mentions neither side
// of an axis is centred on it.
float align_fraction(const std::string& alignment, bool horizontal) {
  auto has = [&](const char* part) { return alignment.find(part) != std::string::npos; };
  if (horizontal) return has("left") ? 0.0f : has("right") ? 1.0f : 0.5f;
  return has("upper") || has("top") ? 0.0f : has("lower") || has("bottom") ? 1.0f : 0.5f;
}

}  // namespace

std::u32string decode_utf8(const std::string& s) {
  std::u32string out;
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a character. For C3 A9 that is one: 0xC3 & 0x1f = 3, and (3 << 6) | 0x29 =
    // 0xE9.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    bool ok = extra >= 0 && i + size_t(extra) < s.size();
    char32_t c = ok ? (extra == 0 ? b : b & (0x3f >> extra)) : 0;
    for (int k = 1; ok && k <= extra; ++k) {
      auto n = static_cast<unsigned char>(s[i + size_t(k)]);
      ok = (n >> 6) == 2;
      c = (c << 6) | (n & 0x3f);
    }
    out.push_back(ok ? c : U'\uFFFD');
    // A malformed sequence advances by one byte only, so a valid character right after it is still
    // found.
    i += ok ? size_t(extra) + 1 : 1;
  }
  return out;
}

TextBlock layout_text(FontAtlas& font, const std::string& utf8, const TextStyle& style) {
  std::vector<Styled> text = style_text(decode_utf8(utf8), style);
  std::vector<Line> lines = break_lines(font, text, style.wrap_width, style.size);
  TextBlock block;
  for (const Line& l : lines) block.width = std::max(block.width, l.width), block.height += l.height;
  // A 40 pixel text centred in a 100 pixel box starts at 30. In a box of height 0 it starts at
  // -20, centred on the box's origin.
  float top = (style.box_height - block.height) * align_fraction(style.alignment, false);
  float hx = align_fraction(style.alignment, true);
  for (const Line& l : lines) {
    float pen = (style.box_width - l.width) * hx;
    float baseline = top + l.ascent;
    for (size_t i = l.begin; i < l.end; ++i) {
      const Styled& s = text[i];
      int px = int(std::lround(s.size));
      Glyph g = font.glyph(s.c, px, s.bold);
      // Kerning looks back only within the line, so its first glyph stays at the aligned edge.
      if (i > l.begin) pen += font.kerning(text[i - 1].c, s.c, px, s.bold);
      if (g.width > 0) {
        // Only the drawn position is rounded to whole pixels; the pen keeps its fraction, so
        // rounding errors do not add up along the line.
        float x0 = std::round(pen) + float(g.left), y0 = std::round(baseline) - float(g.top);
        block.glyphs.push_back({x0, y0, x0 + float(g.width), y0 + float(g.height), g.u0, g.v0, g.u1, g.v1, s.color});
      }
      pen += g.advance;
    }
    top += l.height;
  }
  return block;
}

}  // namespace fa
