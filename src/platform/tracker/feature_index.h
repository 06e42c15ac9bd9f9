#pragma once

#include <opencv2/core.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace fa::tracker {

// Approximate nearest-neighbour search over the binary descriptors of every target at once
// (multi-table locality-sensitive hashing with one-bit multi-probe). The key length grows
// with the number of descriptors so the buckets stay small: a query costs about the same
// for a thousand targets as for nineteen, instead of growing with a scan of every target.
class FeatureIndex {
public:
    struct Match {
        int target = -1;
        int feature = -1;
        int distance = 256;
        int second_distance = 256;  // next nearest descriptor of the same target
    };
    // Pages share words and symbols, so a feature's true match may sit in several targets
    // at the same distance: the nearest match in each of the closest few targets is kept.
    static constexpr int kTargetsPerQuery = 3;
    struct Matches {
        std::array<Match, kTargetsPerQuery> best;
        int count = 0;
    };

    // `descriptors[t]` holds target t's descriptors, one 32-byte row each.
    void build(const std::vector<cv::Mat>& descriptors);

    Matches nearest(const uchar* query) const;
    size_t size() const { return entries_.size(); }

private:
    using Descriptor = std::array<uint64_t, 4>;
    struct Entry {
        int target;
        int feature;
    };
    struct Table {
        std::vector<int> bits;  // which descriptor bits make the key
        std::vector<uint32_t> bucket_start;  // size 2^key_bits + 1
        std::vector<uint32_t> ids;  // entry ids ordered by bucket
        std::vector<Descriptor> descriptors;  // copies in bucket order, for cache-friendly scans
    };

    uint32_t key_of(const Descriptor& d, const Table& table) const;
    void scan_bucket(const Table& table, uint32_t key, const Descriptor& query, Matches& found,
                     std::array<int, kTargetsPerQuery>& best_ids) const;

    int key_bits_ = 0;
    std::vector<Entry> entries_;
    std::vector<Table> tables_;
};

}  // namespace fa::tracker
