/*
 * Tells which target picture a gray frame shows and where it lies. The constructor keeps each
 * target's feature points and descriptors under one index in two lists, and recognize matches the
 * frame against them target by target. The homography returned maps pixels of the target's
 * original image to frame pixels.
 */
#include "tracker/baseline_recognizer.hpp"

#include <opencv2/calib3d.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

namespace fa::bench {

BaselineRecognizer::BaselineRecognizer(const std::vector<cv::Mat>& target_images) {
  const auto orb = cv::ORB::create(1000);
  for (const cv::Mat& image : target_images) {
    cv::Mat gray, small;
    if (image.channels() == 3)
      cv::cvtColor(image, gray, cv::COLOR_BGR2GRAY);
    else
      gray = image;
    const double s = 640.0 / gray.cols;
    cv::resize(gray, small, cv::Size(), s, s, cv::INTER_AREA);
    std::vector<cv::KeyPoint> k;
    cv::Mat d;
    orb->detectAndCompute(small, cv::noArray(), k, d);
    std::vector<cv::Point2f> p;
    // Points go back to the original image's pixels: at 1600 wide s is 0.4, so x = 200 is stored
    // as 500.
    for (const auto& kp : k) p.push_back(kp.pt * (1.0 / s));
    points_.push_back(p);
    descriptors_.push_back(d);
  }
}

BaselineResult BaselineRecognizer::recognize(const cv::Mat& gray) const {
  const auto orb = cv::ORB::create(1000);
  std::vector<cv::KeyPoint> keypoints;
  cv::Mat descriptors;
  orb->detectAndCompute(gray, cv::noArray(), keypoints, descriptors);
  BaselineResult best;
  if (descriptors.empty()) return best;
  cv::BFMatcher matcher(cv::NORM_HAMMING);
  int best_inliers = 0;
  for (int t = 0; t < int(descriptors_.size()); ++t) {
    std::vector<std::vector<cv::DMatch>> knn;
    matcher.knnMatch(descriptors, descriptors_[t], knn, 2);
    std::vector<cv::Point2f> from, to;
    // A distance of 40 passes against a second best of 60 (limit 45), but not of 50 (37.5).
    for (const auto& m : knn)
      if (m.size() == 2 && m[0].distance < 0.75f * m[1].distance) {
        from.push_back(points_[t][m[0].trainIdx]);
        to.push_back(keypoints[m[0].queryIdx].pt);
      }
    // Fewer than 10 matches can never give 10 inliers.
    if (from.size() < 10) continue;
    std::vector<uchar> mask;
    cv::Mat h = cv::findHomography(from, to, cv::RANSAC, 3.0, mask);
    if (h.empty()) continue;
    const int inliers = cv::countNonZero(mask);
    // On equal inliers the earlier target stays.
    if (inliers >= 10 && inliers > best_inliers) {
      best_inliers = inliers;
      best.target = t;
      best.homography = cv::Matx33d(h);
    }
  }
  return best;
}

}  // namespace fa::bench
