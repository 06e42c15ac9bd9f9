#pragma once
// PNG bytes whose header claims another size, for readers that must check a size before
// they allocate what it asks for.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace test {

// `png` (a whole PNG file) with the width and height in its header replaced, and the
// header's CRC made to fit, so a reader gets as far as the size.
template <class Byte>
std::vector<Byte> claiming_size(std::vector<Byte> png, uint32_t width, uint32_t height) {
  // IHDR's width and height follow the 8-byte signature and the chunk's length and type;
  // its CRC (of type and data, bytes 12 to 28) follows them.
  for (size_t k = 0; k < 4; ++k) {
    png[16 + k] = Byte(width >> (24 - 8 * k));
    png[20 + k] = Byte(height >> (24 - 8 * k));
  }
  uint32_t crc = 0xffffffffu;
  for (size_t i = 12; i < 29; ++i) {
    crc ^= uint8_t(png[i]);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  crc ^= 0xffffffffu;
  for (size_t k = 0; k < 4; ++k) png[29 + k] = Byte(crc >> (24 - 8 * k));
  return png;
}

}  // namespace test
