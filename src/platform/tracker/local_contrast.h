#pragma once

#include <opencv2/core.hpp>

namespace fa::tracker {

// Each pixel's difference from its neighbourhood's mean, in units of the neighbourhood's
// contrast, as an 8-bit image around mid-grey. Light, exposure, gamma and a hand or
// clutter over part of the page change the grey levels only locally, so the template and
// a view of it look alike after this where a global equalisation would not. Pure black
// (outside the frame after a warp) stays black and does not count as a neighbour.
cv::Mat normalize_local_contrast(const cv::Mat& gray);

}  // namespace fa::tracker
