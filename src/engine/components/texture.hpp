#pragma once
// Images in memory. Row 0 is the bottom row, so pixel blocks are addressed with the
// screen's bottom-left origin. A new image is opaque white.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

enum class PixelFormat { rgb24, argb32, rgba32 };
enum class FilterMode { point, bilinear };

struct PixelBlock {
  int x = 0, y = 0, width = 0, height = 0;
};

class Texture {
 public:
  Texture(int width, int height, PixelFormat format = PixelFormat::rgba32, bool mipmaps = false);
  virtual ~Texture() = default;

  int width() const { return width_; }
  int height() const { return height_; }
  PixelFormat format() const { return format_; }
  bool mipmaps() const { return mipmaps_; }
  int channels() const { return format_ == PixelFormat::rgb24 ? 3 : 4; }
  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  // The image file the pixels come from (scene textures): a graphics backend reads it when
  // the image is first drawn, unless code changed the pixels and applied them.
  const std::string& source() const { return source_; }
  void set_source(std::string path) { source_ = std::move(path); }
  FilterMode filter() const { return filter_; }
  void set_filter(FilterMode f) { filter_ = f; }

  // Pixels as r, g, b, a bytes whatever the format (alpha 255 for RGB).
  std::array<uint8_t, 4> pixel(int x, int y) const;
  void set_pixel(int x, int y, std::array<uint8_t, 4> rgba);
  void fill(std::array<uint8_t, 4> rgba);
  void resize(int width, int height);
  // Copies `block` of `source` so that its lower-left pixel lands on (dest_x, dest_y);
  // the parts outside either image are skipped.
  void read_pixels(const Texture& source, PixelBlock block, int dest_x, int dest_y);
  // Hands the pixels to the graphics device (counted, so tests can see it happened).
  void apply() { ++uploads_; }
  int uploads() const { return uploads_; }
  const std::vector<uint8_t>& bytes() const {
    settle();
    return bytes_;
  }
  // For a graphics backend that reads a whole drawn image back in one go (rows bottom first).
  std::vector<uint8_t>& mutable_bytes() {
    settle();
    return bytes_;
  }
  // A graphics backend that drew into the image hands its pixels over only when they are
  // first read or changed, so images drawn every frame that nobody reads cost no copies.
  // The fetch fills the bytes (rows bottom first); a newer fetch replaces an older one.
  using Fetch = std::function<void(std::vector<uint8_t>&)>;
  void set_pending_fetch(Fetch fetch) { fetch_ = std::move(fetch); }
  bool fetch_pending() const { return bool(fetch_); }
  // Hands the pixels over now (e.g. before the backend that drew them goes away).
  void settle() const;

 private:
  size_t offset(int x, int y) const { return (static_cast<size_t>(y) * width_ + x) * channels(); }
  int width_, height_;
  PixelFormat format_;
  bool mipmaps_;
  std::string name_;
  std::string source_;
  FilterMode filter_ = FilterMode::bilinear;
  // Mutable: reading the pixels may first have to fetch them from the backend.
  mutable std::vector<uint8_t> bytes_;
  mutable Fetch fetch_;
  int uploads_ = 0;
};

// A texture that cameras draw into.
class RenderTarget : public Texture {
 public:
  RenderTarget(int width, int height, int depth_bits = 24)
      : Texture(width, height, PixelFormat::rgba32), depth_bits_(depth_bits) {}
  int depth_bits() const { return depth_bits_; }
  int samples = 1;
  bool auto_mipmaps = false;

 private:
  int depth_bits_;
};

}  // namespace eng
