#pragma once
// Grey images with their local contrast evened out, the aligner's view of a picture.

#include <opencv2/core.hpp>

#include <vector>

namespace fa::tracker {

// Each pixel's difference from its neighbourhood's mean, in units of the neighbourhood's
// contrast, as an 8-bit image around mid-grey. Light, exposure, gamma and a hand or
// clutter over part of the page change the grey levels only locally, so the template and
// a view of it look alike after this where a global equalisation would not. Pure black
// (outside the frame after a warp) stays black and does not count as a neighbour.
cv::Mat normalize_local_contrast(const cv::Mat& gray);

// An image pyramid for following points coarse to fine, each level normalised on its own.
// Shrinking the normalised full-size image instead leaves the coarse levels almost flat
// (their structure is wider than the neighbourhood), so a point is then followed no farther
// than its window reaches at full size. Levels 0..`levels`, in the layout of
// cv::buildOpticalFlowPyramid (each level padded for a `window`, followed by its derivatives
// when `with_derivatives`).
std::vector<cv::Mat> normalized_pyramid(const cv::Mat& gray, int levels, cv::Size window, bool with_derivatives);

}  // namespace fa::tracker
