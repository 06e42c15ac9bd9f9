/*
 * Rasterises characters with FreeType on first use and packs them into one texture, from which
 * text is drawn as textured quads. glyph() looks in the cache, then selects face and size, finds
 * room on a shelf and uploads the pixels; metrics() and kerning() share the same selection. When
 * the texture is full everything in it is dropped and packing starts again, so texture coordinates
 * hold only until then, and generation_ tells users that pixels changed. A GL context must be
 * current for construction, destruction and glyph().
 */
#include "platform/render/font_atlas.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace fa {

namespace {
constexpr int kAtlasSize = 1024;
constexpr int kPadding = 1;
const char* const kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Packs the weight into bit 0, the size into bits 1 to 23 and the character above them; the clamp
// keeps a size out of the character's bits. A bold 'A' (0x41) at 16 pixels gives 0x41000021. Sizes
// below 1 share the key of size 1, as select() treats them alike.
uint64_t key_of(char32_t c, int size, bool bold) {
  return (uint64_t(c) << 24) | (uint64_t(std::clamp(size, 1, 0x7fffff)) << 1) | (bold ? 1 : 0);
}
}  // namespace

struct FontAtlas::Faces {
  FT_Library library = nullptr;
  FT_Face regular = nullptr, bold = nullptr;
  FT_Face current = nullptr;
  // The size last set on each face; 0 means none yet, since select() never asks for less than 1.
  int regular_size = 0, bold_size = 0;
  // Closing the library also frees its faces, so they have to be closed before it.
  ~Faces() {
    if (regular) FT_Done_Face(regular);
    if (bold) FT_Done_Face(bold);
    if (library) FT_Done_FreeType(library);
  }
};

FontAtlas::FontAtlas() : faces_(std::make_unique<Faces>()) {
  if (FT_Init_FreeType(&faces_->library)) throw std::runtime_error("FreeType: cannot start");
  if (FT_New_Face(faces_->library, kRegular, 0, &faces_->regular))
    throw std::runtime_error(std::string("FreeType: cannot open the font ") + kRegular + " (fonts-dejavu-core)");
  if (FT_New_Face(faces_->library, kBold, 0, &faces_->bold)) faces_->bold = nullptr;  // bold falls back to regular
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  reset_atlas();
}

FontAtlas::~FontAtlas() { glDeleteTextures(1, &texture_); }

void FontAtlas::reset_atlas() {
  // White with the glyph's coverage as alpha: luminance-alpha texels sample as (1, 1, 1, a)
  // without a channel swizzle, which WebGL does not have.
  std::vector<uint8_t> empty(size_t(kAtlasSize) * kAtlasSize * 2, 0);
  for (size_t i = 0; i < empty.size(); i += 2) empty[i] = 255;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, kAtlasSize, kAtlasSize, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
               empty.data());
  // The cached coordinates point at pixels just wiped, and references handed out by glyph() end
  // here. The line metrics stay, as they do not depend on the texture.
  glyphs_.clear();
  shelf_x_ = shelf_y_ = shelf_h_ = 0;
  ++generation_;
}

void FontAtlas::select(int pixel_size, bool bold) {
  FT_Face face = bold && faces_->bold ? faces_->bold : faces_->regular;
  pixel_size = std::max(1, pixel_size);
  // Without a bold font the regular face is used for both weights, and so is its remembered size.
  int& size = face == faces_->bold ? faces_->bold_size : faces_->regular_size;
  faces_->current = face;
  if (size == pixel_size) return;  // setting the size again costs a fresh scaling of the font
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size));
  size = pixel_size;
}

// Fills shelves from left to right. A glyph that does not fit the row starts a new shelf below the
// tallest one so far: at shelf_x_ 1000 a glyph 30 wide needs 1031 of 1024 and moves down. The
// padding keeps linear filtering from blending in a neighbour.
bool FontAtlas::place(int w, int h, int& x, int& y) {
  if (w + kPadding > kAtlasSize || h + kPadding > kAtlasSize) return false;
  if (shelf_x_ + w + kPadding > kAtlasSize) {
    shelf_y_ += shelf_h_;
    shelf_x_ = shelf_h_ = 0;
  }
  if (shelf_y_ + h + kPadding > kAtlasSize) return false;
  x = shelf_x_, y = shelf_y_;
  shelf_x_ += w + kPadding;
  shelf_h_ = std::max(shelf_h_, h + kPadding);
  return true;
}

const Glyph& FontAtlas::glyph(char32_t c, int pixel_size, bool bold) {
  uint64_t key = key_of(c, pixel_size, bold);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  select(pixel_size, bold);
  FT_Face face = faces_->current;
  Glyph g;
  // A character that fails to load is cached as an empty glyph with no advance, so it is not tried
  // again.
  if (FT_Load_Char(face, c, FT_LOAD_RENDER) == 0) {
    const FT_Bitmap& bm = face->glyph->bitmap;
    g.width = static_cast<int>(bm.width), g.height = static_cast<int>(bm.rows);
    g.left = face->glyph->bitmap_left, g.top = face->glyph->bitmap_top;
    // FreeType counts in 64ths of a pixel: 576 is an advance of 9.
    g.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    int x = 0, y = 0;
    if (g.width > 0 && g.height > 0) {
      if (!place(g.width, g.height, x, y)) {
        reset_atlas();  // full: start again; text drawn this frame re-asks for its glyphs
        place(g.width, g.height, x, y);
      }
      std::vector<uint8_t> texels(size_t(g.width) * g.height * 2, 255);
      // Only the second byte of each pair, the alpha, takes the coverage. Source rows are pitch
      // bytes apart, which may be more than the width.
      for (int r = 0; r < g.height; ++r)
        for (int c = 0; c < g.width; ++c) texels[(size_t(r) * g.width + c) * 2 + 1] = bm.buffer[r * bm.pitch + c];
      glBindTexture(GL_TEXTURE_2D, texture_);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, g.width, g.height, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, texels.data());
      ++generation_;
      g.u0 = float(x) / kAtlasSize, g.v0 = float(y) / kAtlasSize;
      g.u1 = float(x + g.width) / kAtlasSize, g.v1 = float(y + g.height) / kAtlasSize;
    }
  }
  // Later insertions leave this reference valid, but a reset of the atlas does not.
  return glyphs_.emplace(key, g).first->second;
}

LineMetrics FontAtlas::metrics(int pixel_size, bool bold) {
  uint64_t key = key_of(0, pixel_size, bold);
  if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
  select(pixel_size, bold);
  const FT_Size_Metrics& m = faces_->current->size->metrics;
  LineMetrics out{float(m.ascender) / 64.0f, float(m.descender) / 64.0f, float(m.height) / 64.0f};
  return metrics_.emplace(key, out).first->second;
}

float FontAtlas::kerning(char32_t left, char32_t right, int pixel_size, bool bold) {
  FT_Face face = bold && faces_->bold ? faces_->bold : faces_->regular;
  if (!FT_HAS_KERNING(face)) return 0;
  // The kerning is scaled to the face's current size, so the size must be set before asking.
  select(pixel_size, bold);
  FT_Vector k{};
  FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &k);
  return float(k.x) / 64.0f;
}

}  // namespace fa
