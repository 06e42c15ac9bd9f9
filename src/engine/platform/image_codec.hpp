#pragma once
// The image codec service: pictures to and from file bytes.
#include <cstdint>
#include <vector>

namespace eng {

class Texture;

// Encodes images into file formats. The engine has no encoder of its own: the PNG
// backend (libpng) is installed by the program and the tests.
class ImageCodec {
 public:
  virtual ~ImageCodec() = default;
  // Raises MissingError when no encoder is installed.
  virtual std::vector<uint8_t> encode_png(const Texture& image);
};

}  // namespace eng
