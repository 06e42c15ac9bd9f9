#pragma once
// One image target: its template, features and the content that tells it from the others.

#include <opencv2/core.hpp>

#include <string>
#include <vector>

namespace fa::tracker {

inline constexpr int kTemplateWidth = 400;  // pixels of a target's template

// Everything the tracker knows about one image target. Keypoints are in the coordinates of
// the original image (origin top-left, pixels); the template is a smaller, equalised copy
// used to align and verify a view of the target frame after frame.
struct Target {
  std::string name;
  cv::Size image_size;
  std::vector<cv::Point2f> keypoints;
  // Per keypoint: its orientation (degrees) and patch size (image pixels), so a frame's
  // matches can be checked for one common rotation and scale.
  std::vector<float> keypoint_angles, keypoint_sizes;
  cv::Mat descriptors;  // one 32-byte binary descriptor per keypoint (CV_8U)
  cv::Mat template_gray;
  double template_scale = 1.0;            // template pixels per image pixel
  std::vector<cv::Point2f> track_points;  // in template pixels
  int rating = 0;                         // 0 (untrackable) .. 5 (excellent)
  std::string rating_note;

  // Built from template_gray on load; not stored in the cache. The softened copy aligns
  // views smeared by motion (kept without derivatives: it is used only when the sharp one fails).
  std::vector<cv::Mat> template_pyramid, soft_template_pyramid;
  // Built on load from the whole database (see own_content.hpp); not stored in the cache.
  cv::Mat own_content, common_layout;
};

// Fills keypoints, descriptors, template, track points and rating from a grayscale image.
Target make_target(std::string name, const cv::Mat& gray);

// How far apart, in image pixels, the target's views describe one and the same point.
float same_place_radius(const Target& target);

// Builds the derived data that is cheap to recompute (the template's image pyramid).
void prepare_for_tracking(Target& target);

// What following a target needs (its template, track points and pyramids), at `scale`
// times the size of its template (which it must have). Keypoints and descriptors are left out.
Target reduced_for_following(const Target& target, double scale);

}  // namespace fa::tracker
