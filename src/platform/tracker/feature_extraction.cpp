#include "platform/tracker/feature_extraction.hpp"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace fa::tracker {
namespace {

// The patch a descriptor is taken from, and the border left free of features.
constexpr int kPatchSize = 31;

}  // namespace

Features extract_features(const cv::Mat& gray, int max_features, int levels, const cv::Mat& mask) {
  Features features;
  // No feature fits in an image this small (its patch would cross the border), and the
  // detector would shrink it to nothing on its coarser scales, which it cannot do.
  if (std::min(gray.cols, gray.rows) <= 2 * kPatchSize) return features;
  // A low FAST threshold keeps small, dim or blurred pages feature-rich; the strongest
  // corners are kept by the detector's own ranking.
  auto orb = cv::ORB::create(max_features, 1.2f, levels, kPatchSize, 0, 2, cv::ORB::HARRIS_SCORE, kPatchSize, 10);
  std::vector<cv::KeyPoint> keypoints;
  orb->detectAndCompute(gray, mask, keypoints, features.descriptors);
  features.points.reserve(keypoints.size());
  features.angles.reserve(keypoints.size());
  features.sizes.reserve(keypoints.size());
  for (const auto& k : keypoints) {
    features.points.push_back(k.pt);
    features.angles.push_back(k.angle);
    features.sizes.push_back(k.size);
  }
  return features;
}

cv::Mat equalize_ignoring_black(const cv::Mat& gray) {
  int histogram[256] = {};
  const int total = gray.rows * gray.cols;
  if (gray.isContinuous()) {
    const uchar* p = gray.ptr<uchar>(0);
    for (int i = 0; i < total; ++i) ++histogram[p[i]];
  } else {
    for (int y = 0; y < gray.rows; ++y)
      for (int x = 0; x < gray.cols; ++x) ++histogram[gray.at<uchar>(y, x)];
  }
  const int visible = total - histogram[0];
  cv::Mat lut(1, 256, CV_8U);
  lut.at<uchar>(0) = 0;
  int cumulative = 0;
  for (int v = 1; v < 256; ++v) {
    cumulative += histogram[v];
    lut.at<uchar>(v) = visible > 0 ? cv::saturate_cast<uchar>(1 + 254.0 * cumulative / visible) : 0;
  }
  cv::Mat out;
  cv::LUT(gray, lut, out);
  return out;
}

}  // namespace fa::tracker
