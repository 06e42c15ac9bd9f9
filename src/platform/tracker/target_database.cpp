/*
 * Turns a folder of pictures, or images already in memory, into targets plus one index over their
 * features. For a folder, the images are listed and checked first, then the targets come from the
 * cache file or are built in parallel from the pictures. Both ways end in finish(), which has to
 * run once the targets are complete: it hands their descriptors to the index and leaves the
 * targets with views of that copy.
 */
#include "platform/tracker/target_database.hpp"
#include "engine/platform/file_checks.hpp"

#include "platform/camera/image_file.hpp"
#include "platform/tracker/database_cache.hpp"
#include "platform/tracker/feature_places.hpp"
#include "platform/tracker/own_content.hpp"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cctype>
#include <map>

namespace fa::tracker {
namespace {

bool is_image(const std::filesystem::path& p) {
  std::string ext = p.extension().string();
  // The lambda takes an unsigned char because tolower is undefined for negative values, which a
  // plain char can hold in a non-ASCII name.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

}  // namespace

std::vector<std::filesystem::path> target_images(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec))
    throw TargetDatabaseError("target folder '" + folder.string() + "' does not exist or is not a folder");
  std::vector<std::filesystem::path> images;
  for (const auto& file : eng::regular_files_in(folder, ec))
    if (is_image(file)) images.push_back(file);
  // Checked before the empty list, so that a folder that fails to list is not reported as one
  // without images.
  if (ec) throw TargetDatabaseError("cannot list target folder '" + folder.string() + "': " + ec.message());
  if (images.empty()) throw TargetDatabaseError("target folder '" + folder.string() + "' holds no .png or .jpg image");
  // A booklet has a few dozen pages; the recognizer compares each view with every target.
  if (images.size() > kMaxTargets)
    throw TargetDatabaseError("target folder '" + folder.string() + "' holds " + std::to_string(images.size()) +
                              " images, more than the " + std::to_string(kMaxTargets) + " targets a database takes");
  // A target's number is its place in this order, so it must not depend on how the file system
  // lists the folder.
  std::sort(images.begin(), images.end());
  // A target is known by its name alone (the app's pages react to it), so two images of
  // one name, say a scan kept as .png and as .jpg, would report the same page twice.
  std::map<std::string, std::filesystem::path> named;
  // emplace leaves an existing entry alone, so `at` is the earlier image: with cover.jpg and
  // cover.png, the second finds "cover" taken and both paths go into the message. Names differing
  // in case count as different.
  for (const auto& image : images)
    if (const auto [at, added] = named.emplace(image.stem().string(), image); !added)
      throw TargetDatabaseError("target images '" + at->second.string() + "' and '" + image.string() +
                                "' both give the target name '" + at->first + "': keep one of them");
  return images;
}

namespace {

// A single-channel image is returned as it is, sharing its pixels with the caller's; four channels
// are read as BGRA and other counts as BGR.
cv::Mat to_gray(const cv::Mat& image) {
  if (image.channels() == 1) return image;
  cv::Mat gray;
  cv::cvtColor(image, gray, image.channels() == 4 ? cv::COLOR_BGRA2GRAY : cv::COLOR_BGR2GRAY);
  return gray;
}

// A page is a little taller than wide. A sliver of an image has no features to find, and
// its template, scaled to a fixed width, could grow to gigabytes.
constexpr int kMinTargetSide = 32;
constexpr double kMaxTargetAspect = 8;

// Returns an empty string for a usable size, otherwise the end of an error message. 1000x125 has
// an aspect of exactly 8 and passes; 1000x124 gives about 8.06 and is refused. The inner max(1,
// ...) keeps a zero side from dividing by zero.
std::string unusable_size(cv::Size size) {
  const double aspect = double(std::max(size.width, size.height)) / std::max(1, std::min(size.width, size.height));
  if (std::min(size.width, size.height) >= kMinTargetSide && aspect <= kMaxTargetAspect) return {};
  return "measures " + std::to_string(size.width) + "x" + std::to_string(size.height) +
         ": a target needs sides of at least " + std::to_string(kMinTargetSide) + " pixels, the longer at most " +
         std::to_string(int(kMaxTargetAspect)) + " times the shorter";
}

// Each image has its own slot in `targets` and `errors`, so the workers need no lock. One bad
// image does not stop the others, but it fails the whole build afterwards.
std::vector<Target> build_targets(const std::vector<std::filesystem::path>& images) {
  std::vector<Target> targets(images.size());
  std::vector<std::string> errors(images.size());
  cv::parallel_for_(cv::Range(0, int(images.size())), [&](const cv::Range& range) {
    for (int i = range.start; i < range.end; ++i) {
      try {
        cv::Mat gray = camera::read_image_file(images[i].string(), true);
        if (gray.empty()) {
          errors[i] = "cannot read target image '" + images[i].string() + "' (unknown format, corrupt or too large)";
          continue;
        }
        if (const std::string problem = unusable_size(gray.size()); !problem.empty()) {
          errors[i] = "target image '" + images[i].string() + "' " + problem;
          continue;
        }
        targets[i] = make_target(images[i].stem().string(), gray);
      } catch (const cv::Exception& e) {
        // `err` is the bare message; what() would add OpenCV's source position to it.
        errors[i] = "cannot use target image '" + images[i].string() + "': " + e.err;
      } catch (const std::exception& e) {
        errors[i] = e.what();
      }
    }
  });
  // Scanned in image order, so the same image is reported whichever worker failed first.
  for (const auto& e : errors)
    if (!e.empty()) throw TargetDatabaseError(e);
  return targets;
}

}  // namespace

TargetDatabase TargetDatabase::from_folder(const std::filesystem::path& folder, const DatabaseOptions& options) {
  const auto images = target_images(folder);
  TargetDatabase db;
  if (!options.cache_file.empty()) {
    // Ties the cache to these images: the same hash is asked for on loading and stored on saving.
    const uint64_t hash = content_hash(images);
    try {
      db.targets_ = load_cache(options.cache_file, hash);
      db.cache_use_ = CacheUse::Loaded;
    } catch (const CacheError& e) {
      // Only a CacheError leads to a rebuild; an unusable image met while rebuilding still throws
      // out of from_folder.
      db.cache_note_ = e.what();
      db.targets_ = build_targets(images);
      db.cache_use_ = CacheUse::Rebuilt;
      try {
        // Saved before finish(), which empties the targets' places and turns their descriptors
        // into views of the index.
        save_cache(options.cache_file, hash, db.targets_);
      } catch (const CacheError& write_error) {
        // The database works without its cache; only the next start is slower.
        db.cache_note_ += std::string("; ") + write_error.what();
      }
    }
  } else {
    db.targets_ = build_targets(images);
  }
  db.finish();
  return db;
}

// Target i is the caller's image i. No cache is involved, and the caller sees to distinct names
// and usable sizes.
TargetDatabase TargetDatabase::from_images(const std::vector<std::pair<std::string, cv::Mat>>& images) {
  TargetDatabase db;
  db.targets_.resize(images.size());
  cv::parallel_for_(cv::Range(0, int(images.size())), [&](const cv::Range& range) {
    for (int i = range.start; i < range.end; ++i)
      db.targets_[i] = make_target(images[i].first, to_gray(images[i].second));
  });
  db.finish();
  return db;
}

void TargetDatabase::finish() {
  std::vector<cv::Mat> descriptors(targets_.size());
  std::vector<std::vector<uint32_t>> places(targets_.size());
  // With 64 targets every one is prepared here; with 65 none is, and all their slots share one
  // RecentPyramids that keeps 64.
  const bool all_pyramids = targets_.size() <= kPyramidsKept;
  const auto recent = all_pyramids ? nullptr : std::make_shared<RecentPyramids>(kPyramidsKept);
  cv::parallel_for_(cv::Range(0, int(targets_.size())), [&](const cv::Range& range) {
    for (int i = range.start; i < range.end; ++i) {
      Target& t = targets_[i];
      if (all_pyramids && !t.pyramids) prepare_for_tracking(t);
      if (!all_pyramids) t.pyramids.reset(), t.pyramid_slot = std::make_shared<PyramidSlot>(recent);
      // Copies only the Mat header; the descriptor data is still the target's until the index is
      // built.
      descriptors[i] = t.descriptors;
      // Places are taken over only when there is one for each keypoint; otherwise they are worked
      // out from the keypoints.
      places[i] = t.places.size() == t.keypoints.size() ? std::move(t.places)
                                                        : group_by_place(t.keypoints, same_place_radius(t));
      t.places = {};
    }
  });
  index_.build(descriptors, places);
  // The index keeps the one copy of the descriptors; the targets see theirs through it.
  descriptors.clear();
  // Replacing the Mat also drops the target's hold on its old descriptor data, so this must follow
  // the index's build.
  for (int i = 0; i < int(targets_.size()); ++i) targets_[i].descriptors = index_.descriptors_of(i);
  prepare_own_content(targets_);
}

}  // namespace fa::tracker
