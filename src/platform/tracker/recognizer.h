#pragma once

#include "tracker/target_database.h"
#include "tracker/template_aligner.h"

#include <opencv2/core.hpp>

#include <vector>

namespace fa::tracker {

struct RecognizerOptions {
    int frame_features = 800;
    int max_match_distance = 64;  // of 256 bits
    double ratio = 0.8;  // nearest / second nearest within a target
    int shared_margin = 6;  // a match this close to the query's best one in another target votes too
    int min_votes = 10;
    int max_candidates = 4;  // targets verified per frame, most voted first
    double ransac_px = 5.0;
    int ransac_iterations = 500;
    int min_feature_inliers = 15;
    int min_weak_feature_inliers = 10;  // fewer than min_feature_inliers: needs a confirming alignment
    // The template alignment must confirm the view with this many points, and with this
    // share of the points that lie in the frame.
    int min_aligned_points = 12;
    double min_aligned_share = 0.1;
    // Pages share their layout (header, footer, boxes), so a wrong page can align a fair
    // share of points: a weak match needs well more than wrong pages were seen to reach.
    int min_confirming_points = 36;
    double min_confirming_share = 0.45;
};

struct Recognition {
    int target = -1;
    Alignment alignment;
    int feature_inliers = 0;
};

// Finds which targets a frame shows: matches the frame's features against the whole
// database through its index, fits a homography per voted target and confirms it by
// aligning the target's template. `skip[t]` true leaves target t out (already followed);
// `mask` marks where to look (empty: everywhere).
std::vector<Recognition> recognize(const cv::Mat& gray, const TargetDatabase& db, const std::vector<bool>& skip,
                                   const cv::Mat& mask, const RecognizerOptions& options);

}  // namespace fa::tracker
