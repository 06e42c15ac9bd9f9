#pragma once
// A target image's rating from 0 to 5: quickly by its features, and by how it fares in views made of it.

#include <opencv2/core.hpp>

#include <string>
#include <vector>

namespace fa::tracker {

struct TargetRating {
  int stars = 0;     // 0..5
  std::string note;  // empty for a good target; otherwise why it tracks poorly
};

// Rates a target from how many distinctive features it has and how evenly they cover it:
// a target with features bunched in one corner loses its pose as soon as that corner leaves
// the view or is covered. Quick (the database keeps it); the rating below is the one to trust.
TargetRating rate_target(const std::vector<cv::Point2f>& keypoints, cv::Size image_size);

// The share (0..1) of the cells of a grid over the image that hold a few features.
double feature_spread(const std::vector<cv::Point2f>& keypoints, cv::Size image_size);

// A target rated this low is reported with a warning.
constexpr int kPoorRating = 2;

// How a target fared in the views of one kind (small, steep, blurred, ...) made of it.
struct ViewKindTally {
  std::string kind;
  int views = 0;
  int found = 0;     // recognised, at its place, in the view's first frame
  int followed = 0;  // found, then kept through the frames of camera motion after it
};

struct MistakenFor {
  std::string name;
  int views = 0;  // views of this target in which that one was reported
};

struct AlikeTarget {
  std::string name;
  double share = 0;  // of this target's features the other repeats at the same places
};

// What rating a target rests on: how it was found and followed in views made of it, its
// features, and how much other targets look like it.
struct RatingEvidence {
  std::vector<ViewKindTally> kinds;
  std::vector<MistakenFor> mistaken_for;
  int features = 0;
  double spread = 0;               // see feature_spread()
  double repeated = 0;             // share of its features that look like another of its own
  std::vector<AlikeTarget> alike;  // most alike first
};

struct EvidenceRating {
  int stars = 0;                      // 0 (never recognised) .. 5 (found and followed in every view)
  double score = 0;                   // 0..1, what the stars round
  std::vector<std::string> reasons;   // why it is not rated higher
  std::vector<std::string> warnings;  // targets it could be confused with
};

// A target that repeats this share of another's features is warned of as a near copy.
constexpr double kAlikeShare = 0.2;

EvidenceRating rate_evidence(const RatingEvidence& e);

}  // namespace fa::tracker
