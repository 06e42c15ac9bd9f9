#include "platform/tracker/feature_extraction.hpp"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace fa::tracker {
namespace {

// The patch a descriptor is taken from, and the border left free of features.
constexpr int kPatchSize = 31;
constexpr float kScaleFactor = 1.2f;  // between the detector's scales

// The detector's settings, for `count` features over `levels` scales. A low FAST threshold
// keeps small, dim or blurred pages feature-rich; the strongest corners are kept by the
// detector's own ranking.
cv::Ptr<cv::ORB> detector(int count, int levels) {
  return cv::ORB::create(count, kScaleFactor, levels, kPatchSize, 0, 2, cv::ORB::HARRIS_SCORE, kPatchSize, 10);
}

// The detector keeps each scale's share of the features from that scale alone, and describes
// each from that scale's image: the same features, scale by scale.
struct Scale {
  cv::Mat image, mask;
  float factor = 1;
  int count = 0;
};

// The scales as the detector makes them: each resized from the one before, with its share
// of the features.
std::vector<Scale> scales_of(const cv::Mat& gray, const cv::Mat& mask, int max_features, int levels) {
  std::vector<Scale> scales(static_cast<size_t>(levels));
  const float shrink = float(1.0 / double(kScaleFactor));
  double per_scale = max_features * (1 - shrink) / (1 - std::pow(double(shrink), double(levels)));
  int given = 0;
  for (int level = 0; level < levels; ++level) {
    Scale& s = scales[level];
    s.factor = float(std::pow(double(kScaleFactor), double(level)));
    s.count = level + 1 < levels ? cvRound(per_scale) : std::max(max_features - given, 0);
    given += s.count;
    per_scale *= shrink;
    if (level == 0) {
      s.image = gray;
      s.mask = mask;
      continue;
    }
    const float inverse = 1.f / s.factor;
    const cv::Size size(cvRound(gray.cols * inverse), cvRound(gray.rows * inverse));
    cv::resize(scales[level - 1].image, s.image, size, 0, 0, cv::INTER_LINEAR_EXACT);
    if (!mask.empty()) {
      cv::resize(scales[level - 1].mask, s.mask, size, 0, 0, cv::INTER_LINEAR_EXACT);
      cv::threshold(s.mask, s.mask, 254, 0, cv::THRESH_TOZERO);
    }
  }
  return scales;
}

// The detector's work split over the threads OpenCV may use, one scale a task.
void detect_by_scale(const cv::Mat& gray, const cv::Mat& mask, int max_features, int levels,
                     std::vector<cv::KeyPoint>& keypoints, cv::Mat& descriptors) {
  const std::vector<Scale> scales = scales_of(gray, mask, max_features, levels);
  std::vector<std::vector<cv::KeyPoint>> found(scales.size());
  std::vector<cv::Mat> described(scales.size());
  cv::parallel_for_(cv::Range(0, levels), [&](const cv::Range& range) {
    for (int level = range.start; level < range.end; ++level) {
      const Scale& s = scales[level];
      if (s.count <= 0 || std::min(s.image.cols, s.image.rows) <= 2 * kPatchSize) continue;
      detector(s.count, 1)->detectAndCompute(s.image, s.mask, found[level], described[level]);
      for (cv::KeyPoint& k : found[level]) {
        k.pt *= s.factor;
        k.size = kPatchSize * s.factor;
        k.octave = level;
      }
    }
  });
  keypoints.clear();
  std::vector<cv::Mat> rows;
  for (int level = 0; level < levels; ++level) {
    keypoints.insert(keypoints.end(), found[level].begin(), found[level].end());
    if (!described[level].empty()) rows.push_back(described[level]);
  }
  descriptors.release();
  if (!rows.empty()) cv::vconcat(rows, descriptors);
}

}  // namespace

Features extract_features(const cv::Mat& gray, int max_features, int levels, const cv::Mat& mask) {
  Features features;
  // No feature fits in an image this small (its patch would cross the border), and the
  // detector would shrink it to nothing on its coarser scales, which it cannot do.
  if (std::min(gray.cols, gray.rows) <= 2 * kPatchSize) return features;
  std::vector<cv::KeyPoint> keypoints;
  if (cv::getNumThreads() > 1 && levels > 1)
    detect_by_scale(gray, mask, max_features, levels, keypoints, features.descriptors);
  else
    detector(max_features, levels)->detectAndCompute(gray, mask, keypoints, features.descriptors);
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
