#pragma once
// The homography most of a set of point pairs agree on, by random sampling and consensus.

#include <opencv2/core.hpp>

#include <vector>

namespace fa::tracker {

// Draws samples of four pairs, keeps the homography through a sample that most pairs agree
// with (within `max_error`, pixels of `to`), and fits the final homography to those pairs by
// least squares, refined for reprojection error. It is OpenCV's RANSAC homography step for
// step: the same samples from the same fixed seed, the same test of a sample's shape, the
// same count of agreeing pairs and the same stopping rule (`confidence` that a sample of
// agreeing pairs came up, at most `max_iterations`), then the same final fit. What differs is
// the cost of a sample: the homography through four pairs is solved directly, where OpenCV
// solves a 9 × 9 eigenproblem for it, and a sample stops being counted once it can no longer
// beat the best. On views whose pairs mostly disagree (every sample drawn) that is most of
// the time the fit takes. `agreeing` gets one entry a pair (1: agrees with the sample kept).
// Empty when no sample is agreed with by four pairs or more, or with fewer than four pairs.
cv::Mat fit_homography_by_consensus(const std::vector<cv::Point2f>& from, const std::vector<cv::Point2f>& to,
                                    double max_error, int max_iterations, double confidence,
                                    std::vector<uchar>& agreeing);

}  // namespace fa::tracker
