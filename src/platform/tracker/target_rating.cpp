#include "platform/tracker/target_rating.hpp"

#include <algorithm>
#include <cmath>

namespace fa::tracker {
namespace {

constexpr int kGrid = 8;
constexpr int kPointsPerCell = 3;
constexpr double kFeaturesForFullMarks = 600.0;

double grid_coverage(const std::vector<cv::Point2f>& keypoints, cv::Size size) {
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
  double spread = grid_coverage(keypoints, image_size);
  double score = std::sqrt(amount * spread);
  TargetRating rating;
  rating.stars = std::clamp(int(std::floor(score * 5.0 + 0.25)), 0, 5);
  if (rating.stars <= kPoorRating) {
    rating.note = amount < spread ? "few distinctive features (" + std::to_string(keypoints.size()) + ")"
                                  : "features cover only " + std::to_string(int(spread * 100)) + " % of the image";
  }
  return rating;
}

}  // namespace fa::tracker
