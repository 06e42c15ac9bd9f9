/*
 * Answers descriptors seen before from a table and looks up only the rest in the index, in
 * parallel and with the lock released.
 */
#include "platform/tracker/frame_matches.hpp"

#include <cstring>

namespace fa::tracker {

std::vector<FeatureIndex::Matches> FrameMatches::nearest_all(const cv::Mat& descriptors, int max_distance) {
  CV_Assert(descriptors.empty() || (descriptors.type() == CV_8U && descriptors.cols == 32));
  std::vector<FeatureIndex::Matches> found(size_t(descriptors.rows));
  std::vector<Key> keys(found.size());
  std::vector<int> unknown;
  {
    const std::lock_guard lock(mutex_);
    for (int q = 0; q < descriptors.rows; ++q) {
      std::memcpy(keys[q].descriptor.data(), descriptors.ptr<uchar>(q), 32);
      keys[q].max_distance = max_distance;
      if (const auto known = known_.find(keys[q]); known != known_.end())
        found[q] = known->second;
      else
        unknown.push_back(q);
    }
  }
  // Needs no lock: the row numbers in `unknown` are distinct, so each thread writes its own
  // elements of `found`.
  cv::parallel_for_(cv::Range(0, int(unknown.size())), [&](const cv::Range& range) {
    for (int i = range.start; i < range.end; ++i)
      found[unknown[i]] = index_.nearest(descriptors.ptr<uchar>(unknown[i]), max_distance);
  });
  const std::lock_guard lock(mutex_);
  // A key repeated in this call, or added meanwhile by another thread, keeps its first entry.
  for (int q : unknown) known_.emplace(keys[q], found[q]);
  return found;
}

}  // namespace fa::tracker
