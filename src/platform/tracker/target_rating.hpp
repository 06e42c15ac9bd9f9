#pragma once
// A target image's rating from 0 to 5 by the number and spread of its features.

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
// the view or is covered.
TargetRating rate_target(const std::vector<cv::Point2f>& keypoints, cv::Size image_size);

// A target rated this low is reported with a warning.
constexpr int kPoorRating = 2;

}  // namespace fa::tracker
