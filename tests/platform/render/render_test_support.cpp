/*
 * Puts the GL renderer into a test world and judges drawn frames against stored PNG files. A
 * comparison loads the golden image through read_png, which turns the rows over so that both
 * images have the bottom row first, then measures colour differences pixel by pixel. Environment
 * variables can make it store the frame as the new golden image, which skips the comparison, or
 * save an extra copy of the frame.
 */
#include "render_test_support.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/render/frame_png.hpp"
#include "platform/system/png_codec.hpp"

namespace test {

fa::GlRenderer* install_gl_renderer(TestWorld& w, std::string& why) {
  auto r = fa::GlRenderer::create(why);
  if (!r) return nullptr;
  // The pointer is taken before the move, since the platform then owns the renderer. Callers only
  // borrow it and must not delete it.
  fa::GlRenderer* raw = r.get();
  w.world.platform().set_renderer(std::move(r));
  w.world.platform().screen().set_size(kScreenWidth, kScreenHeight);
  return raw;
}

eng::Texture read_png(const std::string& path) {
  fa::DecodedPng png;
  std::string error;
  if (!fa::decode_png_file(path, png, error)) throw std::runtime_error(error);
  eng::Texture t(png.width, png.height, eng::PixelFormat::rgba32);
  for (int y = 0; y < png.height; ++y)
    for (int x = 0; x < png.width; ++x) {
      const uint8_t* p = &png.rgba[(size_t(y) * png.width + x) * 4];
      // PNG rows start at the top: in an image 160 high, row 0 lands at y 159.
      t.set_pixel(x, png.height - 1 - y, {p[0], p[1], p[2], p[3]});
    }
  return t;
}

GoldenResult compare_golden(const eng::Texture& image, const std::string& name) {
  std::string golden = std::string(FA_GOLDEN_DIR) + "/" + name + ".png";
  const char* update = std::getenv("FA_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    fa::write_frame_png(image, golden);
    return {true, "updated " + golden};
  }
  if (!std::filesystem::exists(golden))
    return {false, "no golden image " + golden + " (run with FA_UPDATE_GOLDEN=1 to make it)"};
  // Dumping comes before any check, so the frame is kept for passing tests too.
  if (const char* dump = std::getenv("FA_DUMP_DIR"))
    fa::write_frame_png(image, std::string(dump) + "/" + name + ".png");
  eng::Texture expected = read_png(golden);
  std::string actual = name + ".actual.png";
  // The loop below reads both images at the same coordinates, so the sizes must agree first.
  if (expected.width() != image.width() || expected.height() != image.height()) {
    fa::write_frame_png(image, actual);
    return {false, name + ": size " + std::to_string(image.width()) + "x" + std::to_string(image.height()) +
                       ", golden " + std::to_string(expected.width()) + "x" + std::to_string(expected.height())};
  }
  long far_off = 0;
  double total = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      auto a = image.pixel(x, y), b = expected.pixel(x, y);
      int worst = 0;
      // The largest of the three colour differences counts and alpha is ignored: (10, 20, 30)
      // against (12, 70, 30) gives 50, which is far off.
      for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(int(a[size_t(k)]) - int(b[size_t(k)])));
      total += worst;
      if (worst > 48) ++far_off;
    }
  const long pixels = long(image.width()) * image.height();
  double mean = total / double(pixels);
  // Both limits must hold. On a 120x160 frame of 19200 pixels, 192 far-off ones pass and 193 fail.
  if (far_off * 100 <= pixels && mean <= 3.0) return {};
  fa::write_frame_png(image, actual);
  return {false, name + ": " + std::to_string(far_off) + " of " + std::to_string(pixels) +
                     " pixels differ a lot, mean difference " + std::to_string(mean) + " (see " +
                     std::filesystem::absolute(actual).string() + ")"};
}

}  // namespace test
