#pragma once
// Homographies and corners between a page, its template and a frame.

#include <opencv2/core.hpp>

#include <array>

namespace fa::tracker {

using Corners = std::array<cv::Point2f, 4>;  // top-left, top-right, bottom-right, bottom-left

// Pixels of an image of size `from` to pixels of the same image resized to `to`, pixel
// centres kept in place as a resize keeps them.
cv::Matx33d resize_mapping(cv::Size from, cv::Size to);

// The image corners of a target of `size` mapped by `h` (image pixels to frame pixels).
Corners project_corners(const cv::Matx33d& h, cv::Size size);

// A homography that could come from a real view of a flat page: finite, not mirrored, its
// corners a convex quadrilateral of reasonable area and side ratios. Wrong matches that
// RANSAC fits by chance fail this.
bool plausible_view(const cv::Matx33d& h, cv::Size target_size, cv::Size frame_size);

// Largest distance any corner moved between two quadrilaterals.
double max_corner_shift(const Corners& a, const Corners& b);

// Two views overlap when their common area is over a fifth of the smaller one: two pages
// cannot both lie there.
bool views_overlap(const Corners& a, const Corners& b);

// The pinhole camera of horizontal field of view `hfov_deg` whose frames are `frame_size`:
// square pixels, its axis through the frame centre.
cv::Matx33d camera_matrix(cv::Size frame_size, double hfov_deg);

struct Pose {
  cv::Vec3d rvec;  // camera-from-target rotation (Rodrigues)
  cv::Vec3d tvec;  // target centre in camera coordinates, metres
};

// Pose of a target `width_m` wide (height from its aspect ratio), centred on its image
// centre, x right and y down, seen by a pinhole camera of horizontal field of view `hfov_deg`.
Pose estimate_pose(const Corners& corners, cv::Size target_size, cv::Size frame_size, double hfov_deg, double width_m);

}  // namespace fa::tracker
