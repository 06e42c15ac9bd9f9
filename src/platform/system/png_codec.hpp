#pragma once
// PNG files through libpng.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/components/texture.hpp"
#include "engine/platform/image_codec.hpp"

namespace fa {

class PngCodec : public eng::ImageCodec {
 public:
  // RGB images become 8-bit RGB PNGs, the others 8-bit RGBA; top row first.
  std::vector<uint8_t> encode_png(const eng::Texture& image) override;
};

struct DecodedPng {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // top row first
};
// The largest image a PNG file may hold to be read: its pixels are held in memory, four
// bytes each (8192 x 8192 takes 256 MiB).
struct PngLimits {
  int width = 8192, height = 8192;
};

// Reads a PNG file; false with a message in `error` when it cannot, or when the image is
// larger than `limits` (checked before its pixels are allocated).
bool decode_png_file(const std::string& path, DecodedPng& out, std::string& error, PngLimits limits = {});

}  // namespace fa
