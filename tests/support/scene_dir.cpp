/*
 * Makes a small PNG by encoding a fresh texture and copying the bytes into a string.
 */
#include "support/scene_dir.hpp"

#include "engine/components/texture.hpp"
#include "platform/system/png_codec.hpp"

namespace test {

std::string tiny_png() {
  eng::Texture t(8, 4);
  auto bytes = fa::PngCodec().encode_png(t);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace test
