#include "tracker/feature_index.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <random>

namespace fa::tracker {
namespace {

constexpr int kTables = 8;
constexpr int kMinKeyBits = 10;
constexpr int kMaxKeyBits = 20;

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

}  // namespace

uint32_t FeatureIndex::key_of(const Descriptor& d, const Table& table) const {
    uint32_t key = 0;
    for (int i = 0; i < key_bits_; ++i) {
        int bit = table.bits[i];
        key |= uint32_t((d[bit >> 6] >> (bit & 63)) & 1u) << i;
    }
    return key;
}

void FeatureIndex::build(const std::vector<cv::Mat>& descriptors) {
    entries_.clear();
    std::vector<Descriptor> all;
    for (int t = 0; t < int(descriptors.size()); ++t) {
        const cv::Mat& d = descriptors[t];
        CV_Assert(d.empty() || (d.type() == CV_8U && d.cols == 32));
        for (int f = 0; f < d.rows; ++f) {
            entries_.push_back({t, f});
            all.push_back(load(d.ptr<uchar>(f)));
        }
    }
    key_bits_ = key_bits_for(entries_.size());
    // A fixed seed keeps the index, and so every result, the same from run to run.
    std::mt19937 random(20240611u);
    std::vector<int> bit_order(256);
    tables_.assign(kTables, {});
    for (auto& table : tables_) {
        for (int i = 0; i < 256; ++i) bit_order[i] = i;
        std::shuffle(bit_order.begin(), bit_order.end(), random);
        table.bits.assign(bit_order.begin(), bit_order.begin() + key_bits_);
        const size_t buckets = size_t(1) << key_bits_;
        std::vector<uint32_t> keys(all.size());
        table.bucket_start.assign(buckets + 1, 0);
        for (size_t i = 0; i < all.size(); ++i) {
            keys[i] = key_of(all[i], table);
            ++table.bucket_start[keys[i] + 1];
        }
        for (size_t b = 0; b < buckets; ++b) table.bucket_start[b + 1] += table.bucket_start[b];
        std::vector<uint32_t> fill(table.bucket_start.begin(), table.bucket_start.end() - 1);
        table.ids.resize(all.size());
        table.descriptors.resize(all.size());
        for (size_t i = 0; i < all.size(); ++i) {
            uint32_t slot = fill[keys[i]]++;
            table.ids[slot] = uint32_t(i);
            table.descriptors[slot] = all[i];
        }
    }
}

void FeatureIndex::scan_bucket(const Table& table, uint32_t key, const Descriptor& query, Matches& found,
                               std::array<int, kTargetsPerQuery>& best_ids) const {
    for (uint32_t s = table.bucket_start[key]; s < table.bucket_start[key + 1]; ++s) {
        const int id = int(table.ids[s]);
        const int distance = hamming(query, table.descriptors[s]);
        const int target = entries_[id].target;
        int slot = 0;
        while (slot < found.count && found.best[slot].target != target) ++slot;
        if (slot < found.count) {
            Match& m = found.best[slot];
            if (id == best_ids[slot]) continue;  // seen again through another table
            if (distance < m.distance) {
                m.second_distance = m.distance;
                m.distance = distance;
                m.feature = entries_[id].feature;
                best_ids[slot] = id;
            } else if (distance < m.second_distance) {
                m.second_distance = distance;
            }
        } else if (found.count < kTargetsPerQuery) {
            found.best[found.count] = {target, entries_[id].feature, distance, 256};
            best_ids[found.count++] = id;
        } else {
            int worst = 0;
            for (int k = 1; k < found.count; ++k)
                if (found.best[k].distance > found.best[worst].distance) worst = k;
            if (distance >= found.best[worst].distance) continue;
            found.best[worst] = {target, entries_[id].feature, distance, 256};
            best_ids[worst] = id;
        }
    }
}

FeatureIndex::Matches FeatureIndex::nearest(const uchar* query_row) const {
    Matches found;
    if (entries_.empty()) return found;
    const Descriptor query = load(query_row);
    std::array<int, kTargetsPerQuery> best_ids{};
    for (const auto& table : tables_) {
        const uint32_t key = key_of(query, table);
        scan_bucket(table, key, query, found, best_ids);
        for (int b = 0; b < key_bits_; ++b) scan_bucket(table, key ^ (1u << b), query, found, best_ids);
    }
    return found;
}

}  // namespace fa::tracker
