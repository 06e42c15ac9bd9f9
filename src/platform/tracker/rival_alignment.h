#pragma once

#include "tracker/target.h"

#include <opencv2/core.hpp>

#include <vector>

namespace fa::tracker {

// The booklet's pages share their layout, so any page's template aligns a share of its
// points on a view of another page. How many points the best of `rivals` (target indices;
// `target` itself and targets of another template size are left out) agrees at when
// aligned from pose `h` (image pixels to frame pixels). Stops once a rival reaches
// `enough`, returning that rival's count: the caller only needs to know it was reached.
// `softened_realignments` >= 0: each rival is also aligned by way of its softened template
// (with that many realignments), as a view checked so is, and the larger count holds.
int best_rival_inliers(const cv::Mat& frame_gray, const std::vector<Target>& targets, int target,
                       const std::vector<int>& rivals, const cv::Matx33d& h, int enough,
                       int softened_realignments = -1);

}  // namespace fa::tracker
