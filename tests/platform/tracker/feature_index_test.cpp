#include "platform/tracker/feature_index.hpp"
#include "platform/tracker/feature_places.hpp"

#include <gtest/gtest.h>

#include <bit>

namespace fa::tracker {
namespace {

// Random 32-byte descriptors, `per_target` for each of `targets` targets.
std::vector<cv::Mat> random_targets(int targets, int per_target, cv::RNG& rng) {
  std::vector<cv::Mat> d(targets);
  for (auto& m : d) {
    m.create(per_target, 32, CV_8U);
    rng.fill(m, cv::RNG::UNIFORM, 0, 256);
  }
  return d;
}

cv::Mat with_flipped_bits(const cv::Mat& row, int bits, cv::RNG& rng) {
  cv::Mat out = row.clone();
  for (int i = 0; i < bits; ++i) {
    const int bit = rng.uniform(0, 256);
    out.at<uchar>(0, bit / 8) ^= uchar(1u << (bit % 8));
  }
  return out;
}

int hamming(const cv::Mat& a, const cv::Mat& b) { return int(cv::norm(a, b, cv::NORM_HAMMING)); }

const FeatureIndex::Match* match_of(const FeatureIndex::Matches& found, int target) {
  for (int k = 0; k < found.count; ++k)
    if (found.best[k].target == target) return &found.best[k];
  return nullptr;
}

TEST(TrackerFeatureIndex, FindsTheDescriptorANoisyCopyCameFrom) {
  cv::RNG rng(7);
  const auto targets = random_targets(60, 200, rng);
  FeatureIndex index;
  index.build(targets);
  ASSERT_EQ(index.size(), 60u * 200u);
  for (int i = 0; i < 300; ++i) {
    const int t = rng.uniform(0, 60), f = rng.uniform(0, 200);
    const cv::Mat query = with_flipped_bits(targets[t].row(f), 8, rng);
    const auto found = index.nearest(query.ptr<uchar>());
    const auto* m = match_of(found, t);
    ASSERT_NE(m, nullptr) << "target " << t << " feature " << f;
    EXPECT_EQ(m->feature, f);
    EXPECT_EQ(m->distance, hamming(query, targets[t].row(f)));
  }
}

// The keys come from the processor's bit gathering where it is fast, else from byte tables:
// an index built either way must read the same buckets in the same order, so every match,
// tie and second distance is the same. Near copies across targets fill buckets with rivals.
TEST(TrackerFeatureIndex, KeysGatheredEitherWayFindTheSame) {
  struct Size {
    int targets, per_target;
  };
  for (const Size size : {Size{60, 200}, Size{300, 400}}) {
    cv::RNG rng(size.targets);
    auto targets = random_targets(size.targets, size.per_target, rng);
    for (int t = 1; t < size.targets; ++t)
      for (int f = 0; f < size.per_target; f += 3)
        with_flipped_bits(targets[rng.uniform(0, t)].row(f), 10, rng).copyTo(targets[t].row(f));
    FeatureIndex gathered, tabled;
    gathered.build(targets);
    FeatureIndex::allow_bit_gather(false);
    tabled.build(targets);
    FeatureIndex::allow_bit_gather(true);
    cv::Mat queries(2000, 32, CV_8U);
    for (int q = 0; q < queries.rows; ++q) {
      const cv::Mat& from = targets[rng.uniform(0, size.targets)];
      with_flipped_bits(from.row(rng.uniform(0, size.per_target)), rng.uniform(0, 30), rng).copyTo(queries.row(q));
    }
    const auto a = gathered.nearest_all(queries, 80), b = tabled.nearest_all(queries, 80);
    for (int q = 0; q < queries.rows; ++q) {
      ASSERT_EQ(a[q].count, b[q].count) << "query " << q;
      for (int k = 0; k < a[q].count; ++k) {
        EXPECT_EQ(a[q].best[k].target, b[q].best[k].target) << "query " << q;
        EXPECT_EQ(a[q].best[k].feature, b[q].best[k].feature) << "query " << q;
        EXPECT_EQ(a[q].best[k].distance, b[q].best[k].distance) << "query " << q;
        EXPECT_EQ(a[q].best[k].second_distance, b[q].best[k].second_distance) << "query " << q;
      }
    }
  }
}

TEST(TrackerFeatureIndex, SecondDistanceIsTheNextNearestOfTheSameTarget) {
  cv::RNG rng(11);
  auto targets = random_targets(5, 100, rng);
  // Two near copies of one descriptor in target 2: the second is its next nearest.
  with_flipped_bits(targets[2].row(10), 6, rng).copyTo(targets[2].row(20));
  FeatureIndex index;
  index.build(targets);
  const auto found = index.nearest(targets[2].ptr<uchar>(10));
  const auto* m = match_of(found, 2);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->feature, 10);
  EXPECT_EQ(m->distance, 0);
  EXPECT_EQ(m->second_distance, hamming(targets[2].row(10), targets[2].row(20)));
}

TEST(TrackerFeatureIndex, AnotherViewOfTheSamePlaceIsNoRival) {
  cv::RNG rng(17);
  auto targets = random_targets(5, 100, rng);
  // Target 2's feature 20 describes the place of feature 10 again; feature 30 is another
  // place with a near descriptor, farther than feature 20.
  with_flipped_bits(targets[2].row(10), 2, rng).copyTo(targets[2].row(20));
  with_flipped_bits(targets[2].row(10), 6, rng).copyTo(targets[2].row(30));
  std::vector<std::vector<uint32_t>> places(5);
  for (auto& p : places)
    for (uint32_t f = 0; f < 100; ++f) p.push_back(f);
  places[2][20] = 10;
  FeatureIndex index;
  index.build(targets, places);
  // The query is nearest to feature 20, a view of place 10: the rival is feature 30.
  const cv::Mat query = targets[2].row(20).clone();
  const auto found = index.nearest(query.ptr<uchar>());
  const auto* m = match_of(found, 2);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->feature, 20);
  EXPECT_EQ(m->distance, 0);
  EXPECT_EQ(m->second_distance, hamming(query, targets[2].row(30)));
}

TEST(TrackerFeaturePlaces, KeypointsCloseToAnEarlierOneShareItsPlace) {
  // Within the radius of keypoint 0 (also across a cell border), beyond it, exactly at it.
  const std::vector<cv::Point2f> points = {{10, 10}, {11.5f, 9}, {30, 10}, {7.1f, 10}, {13, 10}, {29, 11}};
  EXPECT_EQ(group_by_place(points, 3.0f), (std::vector<uint32_t>{0, 0, 2, 0, 0, 2}));
  EXPECT_EQ(group_by_place(points, 0.0f), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
}

// A target's keypoints are grouped through a grid over their extent; a point far away makes
// the grid too large, and the cells are then kept in a map. The places must not change.
TEST(TrackerFeaturePlaces, PlacesAreTheSameHoweverTheCellsAreKept) {
  cv::RNG rng(7);
  std::vector<cv::Point2f> points(3000);
  for (auto& p : points) p = {rng.uniform(-1.0f, 1601.0f), rng.uniform(-1.0f, 1132.0f)};
  for (int i = 0; i < 500; ++i) points.push_back(points[size_t(rng.uniform(0, 3000))] + cv::Point2f(0.5f, -1.0f));
  const float radius = 5.0f;
  const std::vector<uint32_t> places = group_by_place(points, radius);
  std::vector<cv::Point2f> with_far = points;
  with_far.push_back({1e7f, -1e7f});
  std::vector<uint32_t> far_places = group_by_place(with_far, radius);
  EXPECT_EQ(far_places.back(), uint32_t(points.size()));
  far_places.pop_back();
  EXPECT_EQ(far_places, places);
  // Every place is its own first keypoint, and every keypoint lies within reach of its place.
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(places[places[i]], places[i]);
    EXPECT_LE(cv::norm(points[i] - points[places[i]]), radius);
  }
}

TEST(TrackerFeatureIndex, DescriptorsBeyondTheUsefulDistanceAreNotReported) {
  cv::RNG rng(13);
  auto targets = random_targets(4, 100, rng);
  const cv::Mat near_copy = with_flipped_bits(targets[1].row(5), 30, rng);
  near_copy.copyTo(targets[1].row(6));
  FeatureIndex index;
  index.build(targets);
  const int apart = hamming(targets[1].row(5), near_copy);
  const auto all = index.nearest(targets[1].ptr<uchar>(5));
  ASSERT_NE(match_of(all, 1), nullptr);
  EXPECT_EQ(match_of(all, 1)->second_distance, apart);
  const auto close = index.nearest(targets[1].ptr<uchar>(5), apart - 1);
  ASSERT_NE(match_of(close, 1), nullptr);
  EXPECT_EQ(match_of(close, 1)->second_distance, 256) << "the copy is farther than asked for";
  for (int k = 0; k < close.count; ++k) EXPECT_LT(close.best[k].distance, apart);
}

TEST(TrackerFeatureIndex, ADescriptorSharedByVeryManyTargetsIsLeftOutAndTheRestStillFound) {
  cv::RNG rng(17);
  auto targets = random_targets(1500, 2, rng);
  for (auto& t : targets) targets[0].row(0).copyTo(t.row(0));
  FeatureIndex index;
  index.build(targets);
  // Unrelated random descriptors lie about 128 bits apart: 64 keeps only real matches.
  EXPECT_EQ(index.nearest(targets[0].ptr<uchar>(0), 64).count, 0) << "a blank-like descriptor tells no target apart";
  for (int t : {0, 700, 1499}) {
    const auto found = index.nearest(targets[t].ptr<uchar>(1), 64);
    const auto* m = match_of(found, t);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->feature, 1);
  }
}

TEST(TrackerFeatureIndex, ADescriptorPrintedOnVeryManyTargetsIsLeftOutInALargeDatabase) {
  // One descriptor in many targets, as a word printed on page after page: far fewer
  // entries than a flat descriptor fills its bucket with, but from very many targets.
  struct Case {
    int sharing;
    bool found;
  };
  for (const Case c : {Case{19, true}, Case{100, true}, Case{400, false}}) {
    cv::RNG rng(23);
    auto targets = random_targets(400, 50, rng);
    for (int t = 1; t < c.sharing; ++t) targets[0].row(0).copyTo(targets[t].row(0));
    FeatureIndex index;
    index.build(targets);
    const cv::Mat query = targets[0].row(0).clone();
    EXPECT_EQ(index.nearest(query.ptr<uchar>(), 64).count > 0, c.found) << c.sharing << " targets share it";
    const auto other = index.nearest(targets[7].ptr<uchar>(10), 64);
    ASSERT_NE(match_of(other, 7), nullptr) << "the rest is still found";
    EXPECT_EQ(match_of(other, 7)->feature, 10);
  }
}

TEST(TrackerFeatureIndex, EmptyIndexFindsNothing) {
  FeatureIndex index;
  index.build({});
  const uchar query[32] = {};
  EXPECT_EQ(index.nearest(query).count, 0);
  EXPECT_TRUE(index.nearest_all(cv::Mat(3, 32, CV_8U, cv::Scalar(0))).size() == 3u);
}

}  // namespace
}  // namespace fa::tracker
