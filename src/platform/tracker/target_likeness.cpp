/*
 * Measures how much a target resembles the others and itself by looking its own descriptors up in
 * the database's index. For the others, matches are grouped by target and only those that fit one
 * homography count; for itself, a close second match is enough. The database is only read.
 */
#include "platform/tracker/target_likeness.hpp"

#include <opencv2/calib3d.hpp>

#include <algorithm>

namespace fa::tracker {
namespace {

// Two prints of one picture describe its points alike to within a few bits; descriptors of
// different points differ by about half of their 256.
constexpr int kSameDistance = 50;
// With a best distance of 30, a second of 40 keeps the match (30 < 32) and one of 36 drops it (30
// >= 28.8).
constexpr double kRatio = 0.8;
constexpr int kRepeatDistance = 40;
// Four pairs always fit some homography, so agreement means something only with more.
constexpr int kMinPairs = 8;
// In pixels of the other target's image, where the mapped points are compared.
constexpr double kFitPx = 5.0;

struct Pairs {
  std::vector<cv::Point2f> here, there;
};

// The result has one entry for each target; that of `t` itself stays empty, so agreeing() gives 0
// for it.
std::vector<Pairs> pairs_with_others(const TargetDatabase& db, int t) {
  const Target& target = db.targets()[t];
  std::vector<Pairs> pairs(db.targets().size());
  const auto found = db.index().nearest_all(target.descriptors, kSameDistance);
  for (size_t q = 0; q < found.size(); ++q)
    for (int k = 0; k < found[q].count; ++k) {
      const FeatureIndex::Match& m = found[q].best[k];
      if (m.target == t || m.distance >= kRatio * m.second_distance) continue;
      pairs[m.target].here.push_back(target.keypoints[q]);
      pairs[m.target].there.push_back(db.targets()[m.target].keypoints[m.feature]);
    }
  return pairs;
}

// Matches that one homography explains: the same picture, wherever it lies in the other.
int agreeing(const Pairs& p) {
  if (int(p.here.size()) < kMinPairs) return 0;
  cv::Mat inliers;
  const cv::Mat h = cv::findHomography(p.here, p.there, cv::RANSAC, kFitPx, inliers, 1000);
  return h.empty() ? 0 : cv::countNonZero(inliers);
}

}  // namespace

std::vector<Likeness> likeness_to_others(const TargetDatabase& db, int t) {
  const auto pairs = pairs_with_others(db, t);
  // At least 1, so a target without features does not divide by zero; 120 agreeing matches of 600
  // features give 0.2.
  const double features = std::max<size_t>(1, db.targets()[t].keypoints.size());
  std::vector<Likeness> alike;
  for (int other = 0; other < int(pairs.size()); ++other)
    if (const int n = agreeing(pairs[other])) alike.push_back({other, n / features});
  std::sort(alike.begin(), alike.end(), [](const Likeness& a, const Likeness& b) { return a.share > b.share; });
  return alike;
}

double repeated_share(const TargetDatabase& db, int t) {
  const Target& target = db.targets()[t];
  if (target.keypoints.empty()) return 0;
  int repeated = 0;
  for (const auto& found : db.index().nearest_all(target.descriptors, kSameDistance))
    for (int k = 0; k < found.count; ++k)
      if (found.best[k].target == t && found.best[k].second_distance < kRepeatDistance) {
        ++repeated;
        // A feature counts once however many of its matches qualify, which keeps the share at 1 or
        // below.
        break;
      }
  return double(repeated) / target.keypoints.size();
}

}  // namespace fa::tracker
