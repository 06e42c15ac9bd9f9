#pragma once
// Binary corner features of a grey image, spread over the image and its scales.

#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>

#include <vector>

namespace fa::tracker {

struct Features {
  std::vector<cv::Point2f> points;
  std::vector<float> angles;  // orientation of each feature, degrees in [0, 360)
  std::vector<float> sizes;   // diameter of the patch each feature describes, image pixels
  cv::Mat descriptors;
};

// Oriented binary features of a grayscale image over `levels` scales (1.2 apart); `mask`
// (optional) selects where to look.
Features extract_features(const cv::Mat& gray, int max_features, int levels, const cv::Mat& mask = {});

// Histogram equalisation that ignores pure black (the border a warp leaves outside the
// frame), so a page half out of view is normalised by its visible part only.
cv::Mat equalize_ignoring_black(const cv::Mat& gray);

}  // namespace fa::tracker
