/*
 * Encodes textures to PNG bytes and decodes PNG files to RGBA through libpng's simplified
 * png_image interface. Both directions zero a png_image and set its version before the first call.
 * Encoding reports a failure through eng::missing; decoding returns false with the reason in
 * `error`.
 */
#include "platform/system/png_codec.hpp"

#include <png.h>

#include <cstring>

#include "engine/core/error.hpp"

namespace fa {

std::vector<uint8_t> PngCodec::encode_png(const eng::Texture& image) {
  const bool rgb = image.format() == eng::PixelFormat::rgb24;
  const int channels = rgb ? 3 : 4;
  const int w = image.width(), h = image.height();
  std::vector<uint8_t> rows(static_cast<size_t>(w) * h * channels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto p = image.pixel(x, h - 1 - y);  // images keep the bottom row first
      std::memcpy(&rows[(static_cast<size_t>(y) * w + x) * channels], p.data(), channels);
    }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(w);
  png.height = static_cast<png_uint_32>(h);
  png.format = rgb ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // The null buffer makes this call only work out the size; the second one, with the same image
  // and rows, writes the bytes.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, rows.data(), 0, nullptr))
    eng::missing(std::string("PNG encoding failed: ") + png.message);
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, rows.data(), 0, nullptr))
    eng::missing(std::string("PNG encoding failed: ") + png.message);
  // Drops any bytes beyond those written.
  out.resize(size);
  return out;
}

bool decode_png_file(const std::string& path, DecodedPng& out, std::string& error, PngLimits limits) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  // libpng refuses sides over its own limit (a million pixels) as it reads the header; the
  // pixels are allocated here, so the header's size is checked against ours before that.
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    error = "cannot read '" + path + "': " + png.message;
    return false;
  }
  if (png.width > unsigned(limits.width) || png.height > unsigned(limits.height)) {
    error = "cannot read '" + path + "': it measures " + std::to_string(png.width) + "x" + std::to_string(png.height) +
            ", more than " + std::to_string(limits.width) + "x" + std::to_string(limits.height);
    // The header read left libpng holding the open file and its state; finishing the read would
    // release them, so giving up here must.
    png_image_free(&png);
    return false;
  }
  // Set before PNG_IMAGE_SIZE, which depends on it: four bytes a pixel whatever the file holds, so
  // 100x50 takes 20000 bytes.
  png.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(png.width);
  out.height = static_cast<int>(png.height);
  out.rgba.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, out.rgba.data(), 0, nullptr)) {
    error = "cannot read '" + path + "': " + png.message;
    png_image_free(&png);
    return false;
  }
  return true;
}

}  // namespace fa
