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
// `reach` near searches only the two finest pyramid levels, with a smaller window: a fifth
// as far from the guess and under half the cost of following the points, enough for a
// guess made from the last frames' motion. `reach` wide searches, with the sharp template
// whatever `copy`, through pyramids whose every level is normalised on its own, so that
// their coarse levels show the page's larger structure: it follows points several windows
// away, but fewer of them land exactly (another alignment from its pose gathers them), and
// it costs about twice as much (the template's pyramid is built for it each time, so
// targets keep no third one).
enum class TemplateCopy { sharp, softened };
enum class Reach { full, near, wide };
Alignment align_to_template(const cv::Mat& frame_gray, const Target& target, const cv::Matx33d& guess,
                            TemplateCopy copy = TemplateCopy::sharp, Reach reach = Reach::full);

// Aligns from `guess`, then again from each refined pose while more points agree (at most
// `max_realignments` times more): a rough guess, right near the points it came from and
// far off at the other end of the page, pulls in more points each time.
Alignment align_repeatedly(const cv::Mat& frame_gray, const Target& target, const cv::Matx33d& guess,
                           TemplateCopy copy, int max_realignments);

// A second chance for a view that failed its checks, from the same `guess`: by way of the
// softened template (a view smeared by motion), or by a wide search (a guess far off in
// places); then repeatedly with the sharp template from the pose found, so that the agreeing
// points are counted as for any other view.
enum class SecondChance { none, softened, wide };
Alignment align_on_second_chance(const cv::Mat& frame_gray, const Target& target, const cv::Matx33d& guess,
                                 SecondChance chance, int max_realignments);

}  // namespace fa::tracker
