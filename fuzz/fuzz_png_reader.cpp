// Feeds arbitrary bytes to the PNG reader as a file. Every input must either decode within
// the reader's limits or fail with a message; nothing may crash or allocate what a header
// merely claims.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/system/png_codec.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file =
      (std::filesystem::temp_directory_path() / ("fa_fuzz_png_" + std::to_string(getpid()) + ".png")).string();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  fa::DecodedPng png;
  std::string error;
  if (fa::decode_png_file(file, png, error, {2048, 2048})) {
    if (png.rgba.size() != size_t(png.width) * size_t(png.height) * 4) __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();
  }
  return 0;
}
