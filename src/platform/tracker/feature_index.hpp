#pragma once
// Nearest binary descriptors among every target's features, for the first match of a frame.

#include "platform/tracker/large_array.hpp"

#include <opencv2/core.hpp>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace fa::tracker {

// Approximate nearest-neighbour search over the binary descriptors of every target at once
// (multi-table locality-sensitive hashing with one-bit multi-probe). The key length grows
// with the number of descriptors so the buckets stay small: with a thousand targets (fifty
// times the booklet's descriptors) a query looks at about twice as many descriptors as with
// the booklet's nineteen, instead of scanning every target.
// Each descriptor is kept once, with whose it is beside it; the tables hold only the numbers
// of the descriptors in bucket order. The descriptors a query reads lie far apart in memory,
// so a query first lists them all (asking for the buckets before it reads them), then
// computes their distances asking for each descriptor a few reads ahead, with no branch on
// the distance, and only then weighs the near ones, in the same order: the cache misses
// overlap instead of adding up. A bucket far fuller than the rest, or holding descriptors of very many targets,
// holds a descriptor that many targets share (flat or repeated texture, a word printed on
// page after page): it tells little and would cost a long scan, so it is left out.
class FeatureIndex {
 public:
  struct Match {
    int target = -1;
    int feature = -1;
    int distance = 256;
    int second_distance = 256;  // next nearest descriptor of the same target at another place
  };
  // Pages share words and symbols, so a feature's true match may sit in several targets
  // at the same distance: the nearest match in each of the closest few targets is kept.
  static constexpr int kTargetsPerQuery = 3;
  struct Matches {
    std::array<Match, kTargetsPerQuery> best;
    int count = 0;
  };

  // `descriptors[t]` holds target t's descriptors, one 32-byte row each. `places[t]` (if
  // given) numbers the place on target t each descriptor describes (see feature_places.hpp):
  // descriptors of the same place are views of one point, not rivals in the ratio test,
  // so only other places count as second nearest. Without it every descriptor is a place.
  void build(const std::vector<cv::Mat>& descriptors, const std::vector<std::vector<uint32_t>>& places = {});

  // Descriptors farther than `max_distance` from the query are of no use to the caller
  // and are not reported (neither as a match nor as a second nearest).
  Matches nearest(const uchar* query, int max_distance = 256) const;
  // The matches of every row of `queries`, split over the threads OpenCV may use.
  std::vector<Matches> nearest_all(const cv::Mat& queries, int max_distance = 256) const;
  size_t size() const { return entries_.size(); }
  // Target t's descriptors as built, one 32-byte row each: a view of the index's own copy,
  // valid while the index lives and is not built again.
  cv::Mat descriptors_of(int target) const;

  // Keys are gathered from the descriptors by the processor's own instruction where it is
  // fast, else through byte tables; both give the same keys. Indexes built while it is not
  // allowed use the tables (so tests can compare the two).
  static void allow_bit_gather(bool allowed);

 private:
  using Descriptor = std::array<uint64_t, 4>;
  // Buckets kept hold at most 1,024 descriptors (see feature_index.cpp), so within a block of
  // 32 a bucket starts less than 2^16 after the block.
  static constexpr int kBlockBits = 5;
  struct Entry {
    Descriptor descriptor;
    uint32_t target;
    uint32_t place;  // counted like ids: the id of the place's first descriptor
  };
  struct Table {
    std::vector<int> bits;                                             // which descriptor bits make the key
    std::vector<uint32_t> flips;                                       // each of them in the key, as a mask
    std::array<uint64_t, 4> word_mask;                                 // the bits by descriptor word
    std::array<int, 4> word_shift;                                     // where each word's bits go in the key
    std::vector<std::pair<int, std::array<uint32_t, 256>>> byte_keys;  // see key_of
    // Where bucket b's numbers start in `ids`: block_start[b >> kBlockBits] + bucket_offset[b]
    // (half the memory of a start in 32 bits each). Size 2^key_bits + 1, with the end.
    LargeArray<uint32_t> block_start;
    LargeArray<uint16_t> bucket_offset;
    LargeArray<uint32_t> ids;  // descriptors counted target after target, in bucket order
    uint32_t start(uint32_t bucket) const { return block_start[bucket >> kBlockBits] + bucket_offset[bucket]; }
  };
  struct Probe {
    const Table* table;
    uint32_t begin, end;
  };

  uint32_t key_of(const Descriptor& d, const Table& table) const;
  void make_keys(Table& table) const;
  void candidates_of(const Descriptor& query, std::vector<uint32_t>& candidates) const;
  void prefetch_entry(uint32_t id) const;
  struct Near {  // a candidate within the distance asked for
    uint32_t id, distance, target, place;
  };
  void near_of(const std::vector<uint32_t>& candidates, const Descriptor& query, int max_distance,
               std::vector<Near>& near) const;
  void weigh(const Near& seen, Matches& found, std::array<uint32_t, kTargetsPerQuery>& best_places) const;
  void fill_table(Table& table, const LargeArray<uint32_t>& keys) const;

  int key_bits_ = 0;
  bool bit_gather_ = false;
  LargeArray<Entry> entries_;
  std::vector<uint32_t> first_id_;  // of each target, to turn an id into the target's feature
  std::vector<Table> tables_;
};

}  // namespace fa::tracker
