#include "platform/render/caption_text.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "platform/render/text_layout.hpp"

namespace fa {

bool draw_caption(eng::Texture& image, int x, int top, const std::string& text, int pixel_size,
                  std::array<uint8_t, 4> color) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library)) return false;
  FT_Face face = nullptr;
  if (FT_New_Face(library, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, &face)) {
    FT_Done_FreeType(library);
    return false;
  }
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(1, pixel_size)));
  int baseline = top + static_cast<int>(face->size->metrics.ascender / 64);
  float pen = float(x);
  for (char32_t c : decode_utf8(text)) {
    if (FT_Load_Char(face, c, FT_LOAD_RENDER)) continue;
    const FT_GlyphSlot g = face->glyph;
    for (unsigned row = 0; row < g->bitmap.rows; ++row)
      for (unsigned col = 0; col < g->bitmap.width; ++col) {
        int px = int(std::lround(pen)) + g->bitmap_left + int(col);
        int py = image.height() - 1 - (baseline - g->bitmap_top + int(row));
        float a = g->bitmap.buffer[row * unsigned(g->bitmap.pitch) + col] / 255.0f * (color[3] / 255.0f);
        if (a <= 0 || px < 0 || py < 0 || px >= image.width() || py >= image.height()) continue;
        auto d = image.pixel(px, py);
        std::array<uint8_t, 4> out{};
        for (int k = 0; k < 3; ++k) out[size_t(k)] = uint8_t(std::lround(color[size_t(k)] * a + d[size_t(k)] * (1 - a)));
        out[3] = 255;
        image.set_pixel(px, py, out);
      }
    pen += float(g->advance.x) / 64.0f;
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return true;
}

}  // namespace fa
