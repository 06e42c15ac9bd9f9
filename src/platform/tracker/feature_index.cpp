#include "platform/tracker/feature_index.hpp"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <random>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace fa::tracker {
namespace {

constexpr int kTables = 8;
constexpr int kMinKeyBits = 10;
constexpr int kMaxKeyBits = 20;
constexpr int kMaxProbes = kTables * (kMaxKeyBits + 1);
// Buckets hold about two descriptors; the booklet's own pages fill none beyond a few hundred.
constexpr uint32_t kMaxBucket = 1024;
// In a large database of pages printed alike, the same word or symbol recurs on page after
// page: its bucket holds near copies from hundreds of targets, costs most of a query's scan,
// and its votes fall on whichever three of them come closest by chance. A bucket holding
// descriptors of more targets than this is left out too; a database of this many targets or
// fewer (the booklet) keeps every bucket within kMaxBucket.
constexpr uint32_t kMaxBucketTargets = 128;

int key_bits_for(size_t count) {
  int bits = count > 1 ? int(std::lround(std::log2(double(count)))) : 0;
  return std::clamp(bits - 1, kMinKeyBits, kMaxKeyBits);
}

inline int hamming(const std::array<uint64_t, 4>& a, const std::array<uint64_t, 4>& b) {
  return std::popcount(a[0] ^ b[0]) + std::popcount(a[1] ^ b[1]) + std::popcount(a[2] ^ b[2]) +
         std::popcount(a[3] ^ b[3]);
}

std::array<uint64_t, 4> load(const uchar* row) {
  std::array<uint64_t, 4> d;
  std::memcpy(d.data(), row, 32);
  return d;
}

inline void prefetch(const void* p) { __builtin_prefetch(p, 0, 3); }

// A table's key is its chosen descriptor bits in the order they sit in the descriptor
// (lowest first). A query flips them one at a time in the table's own random order (see
// `flips`), so which buckets it reads, and in which order, does not depend on how the key's
// bits are laid out.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("bmi2"))) uint32_t gathered_key(const std::array<uint64_t, 4>& d,
                                                      const std::array<uint64_t, 4>& mask,
                                                      const std::array<int, 4>& shift) {
  return uint32_t(_pext_u64(d[0], mask[0]) | (_pext_u64(d[1], mask[1]) << shift[1]) |
                  (_pext_u64(d[2], mask[2]) << shift[2]) | (_pext_u64(d[3], mask[3]) << shift[3]));
}

// The processor's own bit gathering, where it is fast (earlier cores of one maker run it
// in microcode, far slower than the byte tables).
bool fast_bit_gather() {
  static const bool fast = __builtin_cpu_supports("bmi2") && !__builtin_cpu_is("znver1") && !__builtin_cpu_is("znver2");
  return fast;
}
#else
bool fast_bit_gather() { return false; }
#endif

std::atomic<bool> bit_gather_allowed{true};

}  // namespace

uint32_t FeatureIndex::key_of(const Descriptor& d, const Table& table) const {
#if defined(__x86_64__) && defined(__GNUC__)
  if (bit_gather_) return gathered_key(d, table.word_mask, table.word_shift);
#endif
  // Each descriptor byte that holds some of the key's bits gives its share of the key from a
  // table of its 256 values.
  uint32_t key = 0;
  for (const auto& [at, share] : table.byte_keys) key |= share[(d[at >> 3] >> ((at & 7) * 8)) & 0xff];
  return key;
}

void FeatureIndex::make_keys(Table& table) const {
  std::vector<int> sorted = table.bits;
  std::sort(sorted.begin(), sorted.end());
  // Where each chosen bit lands in the key: its rank among the chosen bits.
  std::array<int, 256> place_in_key{};
  for (int r = 0; r < key_bits_; ++r) place_in_key[sorted[r]] = r;
  table.flips.clear();
  for (int bit : table.bits) table.flips.push_back(1u << place_in_key[bit]);
  table.word_mask = {};
  for (int bit : table.bits) table.word_mask[bit >> 6] |= uint64_t(1) << (bit & 63);
  for (int w = 0, shift = 0; w < 4; ++w) {
    table.word_shift[w] = shift;
    shift += std::popcount(table.word_mask[w]);
  }
  table.byte_keys.clear();
  for (int byte = 0; byte < 32; ++byte) {
    std::array<uint32_t, 256> share{};
    bool used = false;
    for (int bit : table.bits) {
      if (bit >> 3 != byte) continue;
      used = true;
      for (int v = 0; v < 256; ++v) share[v] |= uint32_t((v >> (bit & 7)) & 1) << place_in_key[bit];
    }
    if (used) table.byte_keys.emplace_back(byte, share);
  }
}

void FeatureIndex::build(const std::vector<cv::Mat>& descriptors, const std::vector<std::vector<uint32_t>>& places) {
  CV_Assert(places.empty() || places.size() == descriptors.size());
  first_id_.clear();
  size_t count = 0;
  for (int t = 0; t < int(descriptors.size()); ++t) {
    const cv::Mat& d = descriptors[t];
    CV_Assert(d.empty() || (d.type() == CV_8U && d.cols == 32));
    CV_Assert(places.empty() || int(places[t].size()) == d.rows);
    count += size_t(d.rows);
  }
  CV_Assert(uint64_t(count) < (uint64_t(1) << 32));  // (size_t has 32 bits in WebAssembly)
  entries_.clear();
  entries_.resize(count);
  for (int t = 0; t < int(descriptors.size()); ++t)
    first_id_.push_back(t == 0 ? 0 : first_id_[t - 1] + descriptors[t - 1].rows);
  cv::parallel_for_(cv::Range(0, int(descriptors.size())), [&](const cv::Range& range) {
    for (int t = range.start; t < range.end; ++t) {
      const cv::Mat& d = descriptors[t];
      const uint32_t first = first_id_[t];
      for (int f = 0; f < d.rows; ++f)
        entries_[first + f] = {load(d.ptr<uchar>(f)), uint32_t(t),
                               first + (places.empty() ? uint32_t(f) : places[t][f])};
    }
  });
  key_bits_ = key_bits_for(count);
  bit_gather_ = fast_bit_gather() && bit_gather_allowed;
  // A fixed seed keeps the index, and so every result, the same from run to run.
  std::mt19937 random(20240611u);
  std::vector<int> bit_order(256);
  tables_.assign(kTables, {});
  for (auto& table : tables_) {
    for (int i = 0; i < 256; ++i) bit_order[i] = i;
    std::shuffle(bit_order.begin(), bit_order.end(), random);
    table.bits.assign(bit_order.begin(), bit_order.begin() + key_bits_);
    make_keys(table);
  }
  std::vector<LargeArray<uint32_t>> keys(kTables);
  for (auto& table_keys : keys) table_keys.resize(count);
  // Every table's keys from one read of the descriptors, a block at a time: the block stays
  // in the cache while each table's byte tables are used on it.
  constexpr size_t kBlock = 2048;
  cv::parallel_for_(cv::Range(0, int((count + kBlock - 1) / kBlock)), [&](const cv::Range& range) {
    for (size_t begin = size_t(range.start) * kBlock; begin < std::min(count, size_t(range.end) * kBlock);
         begin += kBlock)
      for (int k = 0; k < kTables; ++k)
        for (size_t i = begin; i < std::min(count, begin + kBlock); ++i)
          keys[k][i] = key_of(entries_[i].descriptor, tables_[k]);
  });
  cv::parallel_for_(cv::Range(0, kTables), [&](const cv::Range& range) {
    for (int k = range.start; k < range.end; ++k) {
      fill_table(tables_[k], keys[k]);
      keys[k] = {};
    }
  });
}

void FeatureIndex::allow_bit_gather(bool allowed) { bit_gather_allowed = allowed; }

cv::Mat FeatureIndex::descriptors_of(int target) const {
  const uint32_t first = first_id_.at(size_t(target));
  const uint32_t end = size_t(target) + 1 < first_id_.size() ? first_id_[target + 1] : uint32_t(entries_.size());
  if (end == first) return cv::Mat(0, 32, CV_8U);
  // The rows are the entries' descriptors, one entry apart; OpenCV reads them through the step.
  return cv::Mat(int(end - first), 32, CV_8U, const_cast<Entry*>(&entries_[first]), sizeof(Entry));
}

void FeatureIndex::fill_table(Table& table, const LargeArray<uint32_t>& keys) const {
  const size_t buckets = size_t(1) << key_bits_;
  // Descriptors come target after target, so a bucket's targets are counted as they change.
  // A bucket's three counts sit together: one cache miss a descriptor, not three.
  struct Bucket {
    uint32_t count = 0, targets = 0, last_target = ~0u;
  };
  // The buckets are read in random order: each pass asks for the bucket it will read a few
  // descriptors ahead, so the cache misses overlap.
  constexpr size_t kAhead = 16;
  const size_t n = entries_.size();
  std::vector<Bucket> bucket(buckets);
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) prefetch(&bucket[keys[i + kAhead]]);
    Bucket& b = bucket[keys[i]];
    ++b.count;
    if (b.last_target != entries_[i].target) ++b.targets, b.last_target = entries_[i].target;
  }
  auto kept = [&](uint32_t b) { return bucket[b].count <= kMaxBucket && bucket[b].targets <= kMaxBucketTargets; };
  // Each bucket's start is its block's, in 32 bits, plus its own offset in 16.
  static_assert(((1u << kBlockBits) - 1) * kMaxBucket < (1u << 16), "a bucket's offset fits 16 bits");
  table.block_start.resize((buckets >> kBlockBits) + 1);
  table.bucket_offset.resize(buckets + 1);
  uint32_t start = 0;
  for (size_t b = 0; b <= buckets; ++b) {
    if ((b & ((size_t(1) << kBlockBits) - 1)) == 0) table.block_start[b >> kBlockBits] = start;
    table.bucket_offset[b] = uint16_t(start - table.block_start[b >> kBlockBits]);
    // From here on a bucket's count is where its next descriptor goes, or ~0u when left out.
    if (b < buckets) {
      const bool keep = kept(uint32_t(b));
      const uint32_t count = bucket[b].count;
      bucket[b].count = keep ? start : ~0u;
      start += keep ? count : 0;
    }
  }
  table.ids.resize(start);
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) prefetch(&bucket[keys[i + kAhead]]);
    if (uint32_t& next = bucket[keys[i]].count; next != ~0u) table.ids[next++] = uint32_t(i);
  }
}

// The numbers of the descriptors a query reads, bucket after bucket in the order they are
// scanned, into `candidates`. The buckets' starts and numbers are asked for before they
// are read, so their cache misses overlap.
void FeatureIndex::candidates_of(const Descriptor& query, std::vector<uint32_t>& candidates) const {
  uint32_t keys[kMaxProbes];
  int n = 0;
  for (const auto& table : tables_) {
    const uint32_t key = key_of(query, table);
    keys[n++] = key;
    for (const uint32_t flip : table.flips) keys[n++] = key ^ flip;
  }
  const int per_table = key_bits_ + 1;
  for (int i = 0; i < n; ++i) prefetch(&tables_[i / per_table].bucket_offset[keys[i]]);
  Probe probes[kMaxProbes];
  size_t total = 0;
  for (int i = 0; i < n; ++i) {
    const Table& table = tables_[i / per_table];
    probes[i] = {&table, table.start(keys[i]), table.start(keys[i] + 1)};
    if (probes[i].begin != probes[i].end) prefetch(&table.ids[probes[i].begin]);
    total += probes[i].end - probes[i].begin;
  }
  candidates.resize(total);
  uint32_t* out = candidates.data();
  for (int i = 0; i < n; ++i) {
    const uint32_t* ids = probes[i].table->ids.data();
    out = std::copy(ids + probes[i].begin, ids + probes[i].end, out);
  }
}

// Every candidate's distance first, with no branch on it: the entries are read in an order
// the hardware cannot guess, so each is asked for a few reads ahead. The near ones are kept,
// in the order they were read, with what weighing them needs.
void FeatureIndex::near_of(const std::vector<uint32_t>& candidates, const Descriptor& query, int max_distance,
                           std::vector<Near>& near) const {
  constexpr size_t kAhead = 32;
  const size_t n = candidates.size();
  near.resize(n);
  size_t kept = 0;
  for (size_t i = 0; i < std::min(n, kAhead); ++i) prefetch_entry(candidates[i]);
  for (size_t s = 0; s < n; ++s) {
    if (s + kAhead < n) prefetch_entry(candidates[s + kAhead]);
    const Entry& e = entries_[candidates[s]];
    const int distance = hamming(query, e.descriptor);
    near[kept] = {candidates[s], uint32_t(distance), e.target, e.place};
    kept += size_t(distance <= max_distance);
  }
  near.resize(kept);
}

void FeatureIndex::weigh(const Near& seen, Matches& found, std::array<uint32_t, kTargetsPerQuery>& best_places) const {
  const int distance = int(seen.distance);
  const int target = int(seen.target);
  const int feature = int(seen.id - first_id_[target]);
  int slot = 0;
  while (slot < found.count && found.best[slot].target != target) ++slot;
  if (slot < found.count) {
    Match& m = found.best[slot];
    if (seen.place == best_places[slot]) {
      // Another view of the best place (or the same descriptor through another
      // table): it may describe the place better, but is no rival to it.
      if (distance < m.distance) m.distance = distance, m.feature = feature;
    } else if (distance < m.distance) {
      m.second_distance = m.distance;
      m.distance = distance;
      m.feature = feature;
      best_places[slot] = seen.place;
    } else if (distance < m.second_distance) {
      m.second_distance = distance;
    }
  } else if (found.count < kTargetsPerQuery) {
    found.best[found.count] = {target, feature, distance, 256};
    best_places[found.count++] = seen.place;
  } else {
    int worst = 0;
    for (int k = 1; k < found.count; ++k)
      if (found.best[k].distance > found.best[worst].distance) worst = k;
    if (distance >= found.best[worst].distance) return;
    found.best[worst] = {target, feature, distance, 256};
    best_places[worst] = seen.place;
  }
}

FeatureIndex::Matches FeatureIndex::nearest(const uchar* query_row, int max_distance) const {
  Matches found;
  if (entries_.empty()) return found;
  const Descriptor query = load(query_row);
  // Kept from one query to the next: a query reads a few hundred candidates.
  thread_local std::vector<uint32_t> candidates;
  thread_local std::vector<Near> near;
  candidates_of(query, candidates);
  near_of(candidates, query, max_distance, near);
  std::array<uint32_t, kTargetsPerQuery> best_places{};
  for (const Near& seen : near) weigh(seen, found, best_places);
  return found;
}

void FeatureIndex::prefetch_entry(uint32_t id) const {
  const Entry* e = &entries_[id];
  prefetch(e);
  prefetch(reinterpret_cast<const char*>(e + 1) - 1);  // an entry may cross into the next line
}

std::vector<FeatureIndex::Matches> FeatureIndex::nearest_all(const cv::Mat& queries, int max_distance) const {
  std::vector<Matches> found(queries.rows);
  cv::parallel_for_(cv::Range(0, queries.rows), [&](const cv::Range& range) {
    for (int q = range.start; q < range.end; ++q) found[q] = nearest(queries.ptr<uchar>(q), max_distance);
  });
  return found;
}

}  // namespace fa::tracker
