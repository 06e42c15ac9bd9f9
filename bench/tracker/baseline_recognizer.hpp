#pragma once
// A plain recognizer (ORB, brute force, RANSAC) that the tracker is compared with.

#include <vector>

#include <opencv2/core.hpp>

namespace fa::bench {

struct BaselineResult {
  int target = -1;
  cv::Matx33d homography;
};

// The plain method the tracker is measured against: ORB with 1000 features on the frame,
// brute-force Hamming matching against every target with a 0.75 ratio test, a RANSAC
// homography at 3 px, and at least 10 inliers; the target with most inliers wins.
class BaselineRecognizer {
 public:
  // Its own features per target (default ORB, 1000 per target, from the image at 640 px wide).
  explicit BaselineRecognizer(const std::vector<cv::Mat>& target_images);
  BaselineResult recognize(const cv::Mat& gray) const;

 private:
  std::vector<std::vector<cv::Point2f>> points_;
  std::vector<cv::Mat> descriptors_;
};

}  // namespace fa::bench
