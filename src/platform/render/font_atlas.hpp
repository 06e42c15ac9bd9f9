#pragma once
// Glyphs rasterised by FreeType into one GPU texture (coverage only: the sampler reads
// white with the coverage as alpha), cached by character, pixel size and weight.
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace fa {

struct Glyph {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the atlas, v0 at the glyph's top
  int width = 0, height = 0;             // bitmap size in pixels
  int left = 0, top = 0;                 // bitmap offset from the pen: right, and up from the baseline
  float advance = 0;
};

struct LineMetrics {
  float ascender = 0, descender = 0, height = 0;  // descender is negative
};

class FontAtlas {
 public:
  // DejaVu Sans and DejaVu Sans Bold from Debian's fonts-dejavu-core; throws
  // std::runtime_error naming the file when a font cannot be opened.
  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  const Glyph& glyph(char32_t c, int pixel_size, bool bold);
  LineMetrics metrics(int pixel_size, bool bold);
  float kerning(char32_t left, char32_t right, int pixel_size, bool bold);
  GLuint texture() const { return texture_; }
  // Changes whenever the texture's pixels change (a glyph added, the atlas started again).
  uint64_t generation() const { return generation_; }

 private:
  struct Faces;
  void select(int pixel_size, bool bold);
  void reset_atlas();
  bool place(int w, int h, int& x, int& y);

  std::unique_ptr<Faces> faces_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::unordered_map<uint64_t, LineMetrics> metrics_;
  GLuint texture_ = 0;
  int shelf_x_ = 0, shelf_y_ = 0, shelf_h_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace fa
