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
// Reads a PNG file; false with a message in `error` when it cannot.
bool decode_png_file(const std::string& path, DecodedPng& out, std::string& error);

}  // namespace fa
