#include "platform/camera/image_file.hpp"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/camera/capture_module.hpp"

namespace fa::camera {
namespace {

constexpr png_uint_32 kLargestSide = 16384;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

struct PngReader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// A file that cannot be read is told by an empty image; libpng's messages are not printed.
void quiet_warning(png_structp, png_const_charp) {}
[[noreturn]] void quiet_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// The conversions OpenCV's own reader asks libpng for, so that an image reads the same
// either way: 8 bits a channel, no alpha, palettes and small gray depths expanded, colour
// in BGR order, gray by libpng's weighting.
void ask_conversions(png_structp png, png_infop info, bool gray) {
  const int depth = png_get_bit_depth(png, info), type = png_get_color_type(png, info);
  if (depth == 16) png_set_strip_16(png);
  png_set_strip_alpha(png);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if ((type & PNG_COLOR_MASK_COLOR) == 0 && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if ((type & PNG_COLOR_MASK_COLOR) && !gray)
    png_set_bgr(png);
  else if (!gray)
    png_set_gray_to_rgb(png);
  else
    png_set_rgb_to_gray(png, 1, 0.299, 0.587);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// Reads the image into `image`. libpng jumps back here on a damaged file, so this
// function keeps no object of its own that a jump would skip the destructor of.
enum class Decoded { ok, damaged, too_large };

Decoded decode(png_structp png, png_infop info, bool gray, cv::Mat& image, std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return Decoded::damaged;
  png_read_info(png, info);
  // A header may claim any size: one larger than a camera picture can be is refused before
  // any pixel is allocated.
  if (png_get_image_width(png, info) > kLargestSide || png_get_image_height(png, info) > kLargestSide)
    return Decoded::too_large;
  ask_conversions(png, info, gray);
  const int width = int(png_get_image_width(png, info)), height = int(png_get_image_height(png, info));
  if (png_get_rowbytes(png, info) != size_t(width) * (gray ? 1 : 3)) return Decoded::damaged;
  image.create(height, width, gray ? CV_8UC1 : CV_8UC3);
  rows.resize(size_t(height));
  for (int y = 0; y < height; ++y) rows[size_t(y)] = image.ptr(y);
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return Decoded::ok;
}

bool starts_as_png(const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  png_byte signature[8];
  return file && std::fread(signature, 1, 8, file.get()) == 8 && png_sig_cmp(signature, 0, 8) == 0;
}

cv::Mat read_png(const std::string& path, bool gray) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return {};
  PngReader r;
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quiet_error, quiet_warning);
  if (!r.png) return {};
  r.info = png_create_info_struct(r.png);
  if (!r.info) return {};
  png_init_io(r.png, file.get());
  cv::Mat image;
  std::vector<png_bytep> rows;
  switch (decode(r.png, r.info, gray, image, rows)) {
    case Decoded::ok: return image;
    case Decoded::damaged: return {};
    case Decoded::too_large: throw std::runtime_error("its header claims more pixels than an image may have");
  }
  return {};
}

}  // namespace

cv::Mat read_image_file(const std::string& path, bool gray) {
  if (starts_as_png(path)) return read_png(path, gray);
  return capture_module().read_image(path, gray);
}

}  // namespace fa::camera
