#pragma once
// A page's pose fitted to feature matches by sampling and local refinement.

#include <opencv2/core.hpp>

#include <optional>
#include <vector>

namespace fa::tracker {

struct CameraPoseFitOptions {
  double hfov_deg = 60.0;     // the camera's horizontal field of view, in degrees; 0 to 180
  double threshold_px = 8.0;  // a match agrees when the pose puts it this close, in frame pixels; > 0
  int min_inliers = 6;        // fewer agreeing matches: no fit; >= 4
  int iterations = 500;       // at most this many samples of matches tried (fewer once one fits well); >= 1
};

struct CameraPoseFit {
  cv::Matx33d homography;  // target image pixels -> frame pixels
  int inliers = 0;
};

// Fits the pose of a camera (of a known field of view) to matches between a flat target and
// a frame, robustly, and gives the view it sees as a homography. A homography fitted freely
// has two more degrees of freedom than any real view: when the right matches gather in a
// small part of a steep page, it can swing the rest of the page anywhere, and a few chance
// matches then outvote the right ones with a view no camera could see. A camera's pose
// cannot do that. Only plausible views are kept (see page_geometry.hpp); none: nullopt.
// Deterministic: the same matches give the same fit.
std::optional<CameraPoseFit> fit_camera_pose(const std::vector<cv::Point2f>& target_points,
                                             const std::vector<cv::Point2f>& frame_points, cv::Size target_size,
                                             cv::Size frame_size, const CameraPoseFitOptions& options);

}  // namespace fa::tracker
