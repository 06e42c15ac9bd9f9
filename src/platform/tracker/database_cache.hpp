#pragma once
// The target database kept on disk between runs, keyed by the images it was built from.

#include "platform/tracker/target.hpp"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace fa::tracker {

// The cache file is unreadable, truncated, of another version or of other images.
class CacheError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// 64-bit FNV-1a of a file's bytes and its name: a changed, renamed, added or removed image
// makes the cache stale.
uint64_t content_hash(const std::vector<std::filesystem::path>& images);

// Writes the whole cache or nothing (see eng::write_whole_file), readable by the user alone.
void save_cache(const std::filesystem::path& file, uint64_t hash, const std::vector<Target>& targets);

// Throws CacheError when the file is missing, corrupt, of another version or another hash.
std::vector<Target> load_cache(const std::filesystem::path& file, uint64_t hash);

}  // namespace fa::tracker
