// Feeds arbitrary bytes to the target cache reader as the body of a cache file (its target
// count and targets), sealed with a correct header and digest as anyone could make one, so
// the reader's own checks are what stands between the bytes and the tracker. Every input
// must either load, with targets the tracker can prepare, or fail with a CacheError.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/tracker/database_cache.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr uint64_t kHash = 0x5eed;
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("fa_fuzz_cache_" + std::to_string(getpid()) + ".cache");
  const std::string bytes =
      fa::tracker::sealed_cache(kHash, std::string_view(reinterpret_cast<const char*>(data), size));
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  try {
    for (fa::tracker::Target& t : fa::tracker::load_cache(file, kHash)) fa::tracker::prepare_for_tracking(t);
  } catch (const fa::tracker::CacheError&) {}
  return 0;
}
