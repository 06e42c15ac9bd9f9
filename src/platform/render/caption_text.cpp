/*
 * Draws UTF-8 text straight into a texture's pixels with FreeType. draw_caption() opens the font
 * for the one call, breaks the text into lines with wrap() when a width is given, and draws them
 * downwards from the top. wrap() measures with the same font object that draws. Positions come in
 * counted from the top and are flipped for the texture, whose row 0 is the bottom.
 */
#include "platform/render/caption_text.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "platform/render/text_layout.hpp"

namespace fa {

namespace {

class CaptionFont {
 public:
  // FreeType calls return 0 on success. On failure face_ stays null, and ok() must be checked
  // before the measuring and drawing methods, which read through it.
  explicit CaptionFont(int pixel_size) {
    if (FT_Init_FreeType(&library_)) return;
    if (FT_New_Face(library_, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, &face_))
      face_ = nullptr;
    else
      FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(std::max(1, pixel_size)));
  }
  ~CaptionFont() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }
  CaptionFont(const CaptionFont&) = delete;
  CaptionFont& operator=(const CaptionFont&) = delete;

  bool ok() const { return face_ != nullptr; }
  // FreeType gives these metrics in 1/64 pixel: 1216 is 19 pixels.
  int ascender() const { return static_cast<int>(face_->size->metrics.ascender / 64); }
  int line_height() const { return static_cast<int>(face_->size->metrics.height / 64); }

  float width(const std::string& text) {
    float pen = 0;
    for (char32_t c : decode_utf8(text))
      if (!FT_Load_Char(face_, c, FT_LOAD_DEFAULT)) pen += float(face_->glyph->advance.x) / 64.0f;
    return pen;
  }

  void draw(eng::Texture& image, int x, int baseline, const std::string& text, std::array<uint8_t, 4> color) {
    float pen = float(x);
    for (char32_t c : decode_utf8(text)) {
      if (FT_Load_Char(face_, c, FT_LOAD_RENDER)) continue;
      const FT_GlyphSlot g = face_->glyph;
      for (unsigned row = 0; row < g->bitmap.rows; ++row)
        for (unsigned col = 0; col < g->bitmap.width; ++col) {
          // pen keeps its fraction and is rounded only here, so rounding errors do not add up
          // along the line.
          int px = int(std::lround(pen)) + g->bitmap_left + int(col);
          // With height 100, baseline 20 and bitmap_top 15, the glyph's first row lands at 100 - 1
          // - 5 = 94.
          int py = image.height() - 1 - (baseline - g->bitmap_top + int(row));
          float a = g->bitmap.buffer[row * unsigned(g->bitmap.pitch) + col] / 255.0f * (color[3] / 255.0f);
          if (a > 0) blend(image, px, py, color, a);
        }
      pen += float(g->advance.x) / 64.0f;
    }
  }

 private:
  static void blend(eng::Texture& image, int px, int py, std::array<uint8_t, 4> color, float a) {
    // Clips glyphs that run past the image, such as an overlong word.
    if (px < 0 || py < 0 || px >= image.width() || py >= image.height()) return;
    auto d = image.pixel(px, py);
    std::array<uint8_t, 4> out{};
    // Colour 255 over 55 at a = 0.25 gives 63.75 + 41.25 = 105.
    for (int k = 0; k < 3; ++k) out[size_t(k)] = uint8_t(std::lround(color[size_t(k)] * a + d[size_t(k)] * (1 - a)));
    out[3] = 255;
    image.set_pixel(px, py, out);
  }

  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

// Words filled into lines no wider than `max_width`; what does not fit in `max_lines`
// ends the last line with an ellipsis. A word wider than a line stands alone (clipped).
std::vector<std::string> wrap(CaptionFont& font, const std::string& text, int max_width, int max_lines) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  std::string word;
  bool cut = false;
  while (in >> word) {
    if (!lines.empty() && font.width(lines.back() + " " + word) <= float(max_width)) {
      lines.back() += " " + word;
    } else if (int(lines.size()) < max_lines) {
      lines.push_back(word);
    } else {
      cut = true;
      break;
    }
  }
  if (cut) {
    // There is a last line here: cut needs max_lines lines already, and the caller passes at least
    // 1.
    std::string& last = lines.back();
    while (!last.empty() && font.width(last + "\u2026") > float(max_width)) last.pop_back();
    while (!last.empty() && (static_cast<unsigned char>(last.back()) & 0xC0) == 0x80) last.pop_back();
    last += "\u2026";
  }
  return lines;
}

}  // namespace

bool draw_caption(eng::Texture& image, int x, int top, const std::string& text, int pixel_size,
                  std::array<uint8_t, 4> color, int max_width, int max_lines) {
  CaptionFont font(pixel_size);
  if (!font.ok()) return false;
  std::vector<std::string> lines =
      max_width > 0 ? wrap(font, text, max_width, std::max(1, max_lines)) : std::vector<std::string>{text};
  // top is the upper edge of the first line: top 10 and ascender 19 put the baseline at 29.
  int baseline = top + font.ascender();
  for (const std::string& line : lines) {
    font.draw(image, x, baseline, line, color);
    baseline += font.line_height();
  }
  return true;
}

}  // namespace fa
