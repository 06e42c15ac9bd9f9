#pragma once
// The database's matches of a frame's features, each looked up once for all its searches.

#include "platform/tracker/feature_index.hpp"

#include <opencv2/core.hpp>

#include <array>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace fa::tracker {

// A frame searched with more features after a first search found nothing is described
// again from scratch, and most of the features of the first search come back, with the
// same descriptors: their matches come from here instead of the index. A match depends only
// on the descriptor and the distance it is looked up within, so what is found is the same.
// Safe to use from several threads at once.
class FrameMatches {
 public:
  explicit FrameMatches(const FeatureIndex& index) : index_(index) {}

  // The matches of every row of `descriptors` (as FeatureIndex::nearest_all), the rows not
  // looked up before split over the threads OpenCV may use.
  std::vector<FeatureIndex::Matches> nearest_all(const cv::Mat& descriptors, int max_distance);

 private:
  using Descriptor = std::array<uint64_t, 4>;
  struct Hash {
    size_t operator()(const Descriptor& d) const { return size_t(d[0] ^ (d[1] * 0x9e3779b97f4a7c15ull) ^ d[2] ^ d[3]); }
  };
  struct Key {
    Descriptor descriptor;
    int max_distance;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return Hash{}(k.descriptor) ^ size_t(k.max_distance); }
  };

  const FeatureIndex& index_;
  std::mutex mutex_;
  std::unordered_map<Key, FeatureIndex::Matches, KeyHash> known_;
};

}  // namespace fa::tracker
