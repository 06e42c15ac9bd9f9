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

// What spoils a camera's view of a page: light, sensor noise, motion, compression, a hand.
struct Degradation {
  double gamma = 1;
  double noise_sigma = 0;
  int blur_px = 0;  // motion blur length
  double blur_angle_deg = 0;
  int jpeg_quality = 95;
  double occlusion = 0;  // share of the page's area covered
};

// A mix of spoils drawn from the ranges the tracker is evaluated over.
Degradation random_degradation(cv::RNG& rng);

// Covers `share` of the page seen through `h` (page pixels to frame pixels) with a block of
// clutter along one side, as a hand would; where it lies is chosen by `seed`.
void cover_page(cv::Mat& bgr, const cv::Matx33d& h, cv::Size page, double share, int seed);

// The gray frame a camera gives of `bgr` under `d`'s light, motion blur, noise (drawn by
// `noise_seed`) and compression; `d.occlusion` is left to cover_page().
cv::Mat spoil_view(const cv::Mat& bgr, const Degradation& d, int noise_seed);

}  // namespace fa::pages
