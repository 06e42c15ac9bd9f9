#pragma once
// Keypoints grouped by place, so the matcher can tell a second view of one place from a rival place.

#include <opencv2/core.hpp>

#include <cstdint>
#include <vector>

namespace fa::tracker {

// A target is described from several views of it (see target.cpp), so one corner of the
// page often has a few near-identical descriptors a pixel or two apart. Each keypoint gets
// the number of the first keypoint found within `radius` of it (itself when none is), so
// the matcher can tell a second view of the same place from a rival place.
std::vector<uint32_t> group_by_place(const std::vector<cv::Point2f>& points, float radius);

}  // namespace fa::tracker
