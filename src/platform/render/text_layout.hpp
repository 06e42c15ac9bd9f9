#pragma once
// Lays text out in lines of glyphs: rich-text tags (<b>, <i>, <color=#RRGGBB>, <size=N>)
// change the weight, colour and size of what follows them, words wrap at a width, and the
// lines sit in a box by an alignment ("upper_left" ... "middle_center" ... "lower_right").
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "platform/render/font_atlas.hpp"

namespace fa {

struct PlacedGlyph {
  float x0, y0, x1, y1;  // box pixels, y growing downwards from the box's top
  float u0, v0, u1, v1;
  eng::Color color;
};

struct TextBlock {
  std::vector<PlacedGlyph> glyphs;
  float width = 0, height = 0;  // of the laid-out text
};

struct TextStyle {
  float size = 28;  // pixels per em
  eng::Color color = eng::Color::white();
  bool rich = true;      // read tags; otherwise show them as they are
  float wrap_width = 0;  // 0: no wrapping
  std::string alignment = "middle_center";
  float box_width = 0, box_height = 0;
};

TextBlock layout_text(FontAtlas& font, const std::string& utf8, const TextStyle& style);

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string decode_utf8(const std::string& s);

}  // namespace fa
