#pragma once
// The target database kept on disk between runs, keyed by the images it was built from.

#include "platform/tracker/target.hpp"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fa::tracker {

// The most targets a database holds, and so a cache.
inline constexpr uint32_t kMaxTargets = 4096;

// The cache file is unreadable, truncated, of another version or of other images.
class CacheError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// 64 bits of a SHA-256 of the images' names and bytes: a changed, renamed, added or removed
// image makes the cache stale.
uint64_t content_hash(const std::vector<std::filesystem::path>& images);

// A cache file's bytes around `body` (the target count and the targets): its header, then
// `body`, then the SHA-256 of both. save_cache() writes its targets so; tests and the fuzz
// harness give any body.
std::string sealed_cache(uint64_t hash, std::string_view body);

// Writes the whole cache or nothing (see eng::write_whole_file), readable by the user alone.
void save_cache(const std::filesystem::path& file, uint64_t hash, const std::vector<Target>& targets);

// Throws CacheError when the file is missing, not a regular file, of another version or
// another hash, or when anything in it is corrupt: its SHA-256 differs, a count does not
// fit the file, a value is out of range (a NaN angle, a point outside its image), a name
// repeats, or it holds no target.
std::vector<Target> load_cache(const std::filesystem::path& file, uint64_t hash);

}  // namespace fa::tracker
