#pragma once

#include "tracker/target.h"

#include <opencv2/core.hpp>

#include <vector>

namespace fa::tracker {

struct Alignment {
    bool ok = false;
    cv::Matx33d homography;  // target image pixels -> frame pixels
    int inliers = 0;  // track points that agree with the homography
    int visible = 0;  // track points whose guessed place lies inside the frame
    double rms_px = 0;  // reprojection error of the inliers, in frame pixels (approximate)
    // Where on the page the agreeing points lie, as shares of its width and height (0..1).
    std::vector<cv::Point2f> agreeing;
};

// Refines a guessed homography by warping the frame into the target's template and
// following the template's track points into that warp. It is at once the frame-to-frame
// tracker (the guess is the last pose) and the check that the view really shows this
// target: another page, or a wrong guess, leaves few points that agree.
// `copy` softened aligns with the target's softened template, for views smeared by motion.
enum class TemplateCopy { sharp, softened };
Alignment align_to_template(const cv::Mat& frame_gray, const Target& target, const cv::Matx33d& guess,
                            TemplateCopy copy = TemplateCopy::sharp);

// Aligns from `guess`, then again from each refined pose while more points agree (at most
// `max_realignments` times more): a rough guess, right near the points it came from and
// far off at the other end of the page, pulls in more points each time.
Alignment align_repeatedly(const cv::Mat& frame_gray, const Target& target, const cv::Matx33d& guess,
                           TemplateCopy copy, int max_realignments);

// Aligns by way of the softened template: from `guess` with it, then with the sharp one from
// the pose it found, so that the agreeing points are counted as for any other view.
Alignment align_by_way_of_softened(const cv::Mat& frame_gray, const Target& target, const cv::Matx33d& guess,
                                   int max_realignments);

}  // namespace fa::tracker
