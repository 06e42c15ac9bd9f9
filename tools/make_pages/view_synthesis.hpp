#pragma once
// Camera views of a page: a homography from a view's distance, tilt and turn, and its degradations.

#include <opencv2/core.hpp>

namespace fa::pages {

struct ViewSpec {
  double coverage = 0.4;     // share of the frame's area the page covers (before clipping)
  double tilt_deg = 0;       // angle between the camera's axis and the page's normal
  double tilt_axis_deg = 0;  // direction of the tilt in the image plane
  double roll_deg = 0;       // in-plane rotation of the page
  cv::Point2d offset;        // page centre from the frame centre, in frame pixels
  double hfov_deg = 60;
};

// Homography from page pixels to frame pixels for a pinhole camera seeing the page as
// `view` describes.
cv::Matx33d view_homography(cv::Size page, cv::Size frame, const ViewSpec& view);

// A busy background of random shapes, text and gradients, chosen by `seed`.
cv::Mat clutter_background(int seed, cv::Size frame);

// `page` (BGR or gray) warped by `h` over `background` (same type as page).
cv::Mat render_view(const cv::Mat& page, const cv::Matx33d& h, const cv::Mat& background);

}  // namespace fa::pages
