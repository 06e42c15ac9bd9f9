#pragma once
// The targets the tracker looks for, built from a folder of images or loaded from its cache.

#include "platform/tracker/feature_index.hpp"
#include "platform/tracker/target.hpp"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fa::tracker {

// A target folder or its images cannot be used (missing folder, unreadable image, no image).
class TargetDatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct DatabaseOptions {
  // When set, features are cached in this file; a cache of another version or built from
  // other images is rebuilt (and rewritten) instead of used.
  std::filesystem::path cache_file;
};

// The images of a target folder, `<name>.png` / `.jpg` / `.jpeg` sorted by name; throws
// TargetDatabaseError for a missing folder, one with no image, or two images of one name.
std::vector<std::filesystem::path> target_images(const std::filesystem::path& folder);

// How the database came to be, for diagnostics and tests.
enum class CacheUse { None, Loaded, Rebuilt };

class TargetDatabase {
 public:
  // A database of up to this many targets builds every template's pyramids at once (the
  // booklet's pages, every one aligned again and again); a larger one builds them when a
  // view is aligned and keeps this many, those aligned most recently.
  static constexpr size_t kPyramidsKept = 64;

  TargetDatabase() = default;
  // The targets' descriptors are views of the index's copy: moved together, never copied apart.
  TargetDatabase(TargetDatabase&&) = default;
  TargetDatabase& operator=(TargetDatabase&&) = default;
  TargetDatabase(const TargetDatabase&) = delete;
  TargetDatabase& operator=(const TargetDatabase&) = delete;

  // One target per `<name>.png` / `.jpg` / `.jpeg` in `folder`, sorted by name.
  static TargetDatabase from_folder(const std::filesystem::path& folder, const DatabaseOptions& options = {});
  // One target per (name, grayscale or colour image).
  static TargetDatabase from_images(const std::vector<std::pair<std::string, cv::Mat>>& images);

  const std::vector<Target>& targets() const { return targets_; }
  const FeatureIndex& index() const { return index_; }
  CacheUse cache_use() const { return cache_use_; }
  // Why the cache was rebuilt (empty when it was loaded or not used).
  const std::string& cache_note() const { return cache_note_; }

 private:
  void finish();

  std::vector<Target> targets_;
  FeatureIndex index_;
  CacheUse cache_use_ = CacheUse::None;
  std::string cache_note_;
};

}  // namespace fa::tracker
