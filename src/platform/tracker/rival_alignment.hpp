#pragma once
// How well the other targets' templates align where one target was found, to refuse look-alikes.

#include "platform/tracker/target.hpp"
#include "platform/tracker/template_aligner.hpp"

#include <opencv2/core.hpp>

#include <vector>

namespace fa::tracker {

// The booklet's pages share their layout, so any page's template aligns a share of its
// points on a view of another page. How many points the best of `rivals` (target indices;
// `target` itself and targets of another template size are left out) agrees at when
// aligned from pose `h` (image pixels to frame pixels). Stops once a rival reaches
// `enough`, returning that rival's count: the caller only needs to know it was reached.
// A view checked on a second chance is compared with rivals aligned the same way: each is
// then also aligned on that chance (with `realignments` realignments), and the larger count
// holds.
int best_rival_inliers(const cv::Mat& frame_gray, const std::vector<Target>& targets, int target,
                       const std::vector<int>& rivals, const cv::Matx33d& h, int enough,
                       SecondChance second_chance = SecondChance::none, int realignments = 0);

}  // namespace fa::tracker
