/*
 * Stores pixels in the texture's own byte layout and converts to and from r, g, b, a at the edges.
 * Pixels drawn by a backend may still be pending, so reads and single-pixel writes settle first,
 * while fill and resize discard the pending fetch.
 */
#include "engine/components/texture.hpp"

#include <algorithm>

namespace eng {

Texture::Texture(int width, int height, PixelFormat format, bool mipmaps)
    : width_(std::max(0, width)), height_(std::max(0, height)), format_(format), mipmaps_(mipmaps) {
  // Bytes of 255 are opaque white in every format; the cast keeps the size of a large image from
  // overflowing int.
  bytes_.assign(static_cast<size_t>(width_) * height_ * channels(), 255);
}

void Texture::settle() const {
  if (!fetch_) return;
  // Moved out and cleared before the call, so a fetch that reads this texture does not start
  // itself again.
  Fetch fetch = std::move(fetch_);
  fetch_ = nullptr;
  fetch(bytes_);
}

std::array<uint8_t, 4> Texture::pixel(int x, int y) const {
  settle();
  // Outside the image the answer is transparent black.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const uint8_t* p = &bytes_[offset(x, y)];
  switch (format_) {
    case PixelFormat::rgb24: return {p[0], p[1], p[2], 255};
    case PixelFormat::argb32: return {p[1], p[2], p[3], p[0]};
    case PixelFormat::rgba32: return {p[0], p[1], p[2], p[3]};
  }
  return {0, 0, 0, 0};
}

void Texture::set_pixel(int x, int y, std::array<uint8_t, 4> c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Settling after the write would let the fetch overwrite the new pixel.
  settle();
  uint8_t* p = &bytes_[offset(x, y)];
  switch (format_) {
    case PixelFormat::rgb24: p[0] = c[0], p[1] = c[1], p[2] = c[2]; break;
    case PixelFormat::argb32: p[0] = c[3], p[1] = c[0], p[2] = c[1], p[3] = c[2]; break;
    case PixelFormat::rgba32: std::copy(c.begin(), c.end(), p); break;
  }
}

void Texture::fill(std::array<uint8_t, 4> c) {
  fetch_ = nullptr;  // every pixel is replaced
  if (bytes_.empty()) return;
  set_pixel(0, 0, c);
  // For 40 bytes of 4-byte pixels the filled part grows 4, 8, 16, 32, and the last copy is cut to
  // 8 bytes.
  const size_t n = static_cast<size_t>(channels());
  // Doubling copies of the first pixel fill the buffer at memcpy speed.
  for (size_t done = n; done < bytes_.size(); done *= 2)
    std::copy_n(bytes_.begin(), std::min(done, bytes_.size() - done), bytes_.begin() + static_cast<long>(done));
}

void Texture::resize(int width, int height) {
  // A pending fetch belongs to the old size. The old pixels are not kept either.
  fetch_ = nullptr;
  width_ = std::max(0, width), height_ = std::max(0, height);
  bytes_.assign(static_cast<size_t>(width_) * height_ * channels(), 255);
}

void Texture::read_pixels(const Texture& source, PixelBlock block, int dest_x, int dest_y) {
  for (int row = 0; row < block.height; ++row)
    for (int col = 0; col < block.width; ++col) {
      int sx = block.x + col, sy = block.y + row;
      // Skips pixels outside the source; set_pixel skips those outside this image. Going through
      // r, g, b, a lets the formats differ.
      if (sx < 0 || sy < 0 || sx >= source.width() || sy >= source.height()) continue;
      set_pixel(dest_x + col, dest_y + row, source.pixel(sx, sy));
    }
}

}  // namespace eng
