#include "platform/tracker/target_rating.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace fa::tracker {
namespace {

constexpr int kGrid = 8;
constexpr int kPointsPerCell = 3;
constexpr double kFeaturesForFullMarks = 600.0;

double grid_coverage_of(const std::vector<cv::Point2f>& keypoints, cv::Size size) {
  if (size.width <= 0 || size.height <= 0) return 0.0;
  std::vector<int> cells(kGrid * kGrid, 0);
  for (const auto& p : keypoints) {
    int cx = std::clamp(int(p.x * kGrid / size.width), 0, kGrid - 1);
    int cy = std::clamp(int(p.y * kGrid / size.height), 0, kGrid - 1);
    ++cells[cy * kGrid + cx];
  }
  auto filled = std::count_if(cells.begin(), cells.end(), [](int n) { return n >= kPointsPerCell; });
  return double(filled) / cells.size();
}

}  // namespace

TargetRating rate_target(const std::vector<cv::Point2f>& keypoints, cv::Size image_size) {
  double amount = std::min(1.0, keypoints.size() / kFeaturesForFullMarks);
  double spread = grid_coverage_of(keypoints, image_size);
  double score = std::sqrt(amount * spread);
  TargetRating rating;
  rating.stars = std::clamp(int(std::floor(score * 5.0 + 0.25)), 0, 5);
  if (rating.stars <= kPoorRating) {
    rating.note = amount < spread ? "few distinctive features (" + std::to_string(keypoints.size()) + ")"
                                  : "features cover only " + std::to_string(int(spread * 100)) + " % of the image";
  }
  return rating;
}

double feature_spread(const std::vector<cv::Point2f>& keypoints, cv::Size image_size) {
  return grid_coverage_of(keypoints, image_size);
}

namespace {

// Below these a target's features explain its misses.
constexpr double kRepeatedPattern = 0.5;
constexpr int kFewFeatures = 200;
constexpr double kNarrowSpread = 0.4;
// The features' part of the score: the views decide, the features part ties.
constexpr double kFeatureWeight = 0.1;

std::string percent(double share) { return std::to_string(int(std::lround(100 * share))) + " %"; }

int total(const RatingEvidence& e, int ViewKindTally::*field) {
  return std::accumulate(e.kinds.begin(), e.kinds.end(), 0,
                         [&](int n, const ViewKindTally& k) { return n + k.*field; });
}

// The kinds of view it was missed in more often than found: what a user can avoid.
std::string weak_kinds(const RatingEvidence& e) {
  std::string list;
  for (const auto& k : e.kinds)
    if (k.views && 2 * k.found < k.views) list += (list.empty() ? "" : ", ") + k.kind;
  return list;
}

void explain(const RatingEvidence& e, int views, int found, int followed, EvidenceRating& r) {
  if (e.repeated >= kRepeatedPattern)
    r.reasons.push_back("repeated pattern: " + percent(e.repeated) +
                        " of its features look like another of its own, so a view of it cannot be placed");
  if (e.features < kFewFeatures)
    r.reasons.push_back("few features (" + std::to_string(e.features) + "): too plain a picture");
  if (e.spread < kNarrowSpread)
    r.reasons.push_back("its features cover only " + percent(e.spread) + " of it: covering that part loses it");
  if (found == 0)
    r.reasons.push_back("never found in " + std::to_string(views) + " views");
  else if (const std::string weak = weak_kinds(e); !weak.empty())
    r.reasons.push_back("mostly missed in views: " + weak);
  if (found > followed)
    r.reasons.push_back("lost while followed in " + std::to_string(found - followed) + " of the " +
                        std::to_string(found) + " views it was found in");
}

void warn(const RatingEvidence& e, EvidenceRating& r) {
  for (const auto& a : e.alike)
    if (a.share >= kAlikeShare)
      r.warnings.push_back("could be confused with " + a.name + " (" + percent(a.share) +
                           " of its features are that target's, at the same places)");
  for (const auto& m : e.mistaken_for)
    r.warnings.push_back("taken for " + m.name + " in " + std::to_string(m.views) + " of its views");
}

// The booklet's pages, recognised in 97 % or more of the evaluation's views, are found in
// about nine in ten of these harder ones.
int stars_of(double score) {
  constexpr double kLeast[5] = {0.85, 0.7, 0.5, 0.3, 0.1};
  for (int i = 0; i < 5; ++i)
    if (score >= kLeast[i]) return 5 - i;
  return 0;
}

}  // namespace

EvidenceRating rate_evidence(const RatingEvidence& e) {
  const int views = total(e, &ViewKindTally::views);
  const int found = total(e, &ViewKindTally::found), followed = total(e, &ViewKindTally::followed);
  int mistaken = 0;
  for (const auto& m : e.mistaken_for) mistaken += m.views;
  EvidenceRating r;
  if (views > 0) {
    // A view that shows another target's lesson is worse than one that shows none.
    const double seen = std::max(0.0, (found + followed) / (2.0 * views) - double(mistaken) / views);
    const double features = std::sqrt(std::min(1.0, e.features / 600.0) * e.spread);
    double alike = 0;
    for (const auto& a : e.alike) alike = std::max(alike, a.share);
    // Views of a near copy are found as either; those made here show only some of the mix-ups.
    const double distinct = alike >= kAlikeShare ? 1 - 0.5 * alike : 1.0;
    r.score = ((1 - kFeatureWeight) * seen + kFeatureWeight * features) * distinct;
    // A tiled picture fits a view at many places, so a view of it placed right is luck.
    if (e.repeated >= kRepeatedPattern) r.score *= 1 - e.repeated;
    if (found == 0) r.score = 0;
  }
  r.stars = stars_of(r.score);
  if (r.stars < 5) explain(e, views, found, followed, r);
  warn(e, r);
  return r;
}

}  // namespace fa::tracker
