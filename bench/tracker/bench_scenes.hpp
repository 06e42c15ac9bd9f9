#pragma once
// The evaluation's generated views, clips and degradations of the booklet's pages.

#include "make_pages/view_synthesis.hpp"
#include "platform/tracker/target_database.hpp"

#include <opencv2/core.hpp>

#include <vector>

namespace fa::bench {

inline const cv::Size kFrame{640, 480};

using pages::Degradation;

// How a generated frame was made: the page view and what spoils it.
struct SceneCase {
  int page = -1;  // -1: a distractor with no booklet page
  pages::ViewSpec view;
  Degradation spoil;
  int background_seed = 0;
  int distractor_seed = -1;  // >= 0: a page-like image that is no target is shown
};

// The goal views: the page covers at least 15 % of the frame at a tilt of 60° or less.
bool in_goal(const SceneCase& c);

// The booklet's nineteen double pages (colour), drawn as the page generator draws them.
std::vector<cv::Mat> booklet_pages();

// A database of the booklet's pages and `extra` generated page-like targets.
tracker::TargetDatabase database_of(const std::vector<cv::Mat>& pages_bgr, int extra);

// Random single-frame cases covering the evaluated ranges; fixed by `seed`.
std::vector<SceneCase> random_views(int count, int seed);
std::vector<SceneCase> random_distractors(int count, int seed);

// Gray frame of a case; `noise_seed` varies the sensor noise between frames of a clip.
cv::Mat render_case(const SceneCase& c, const std::vector<cv::Mat>& pages_bgr, int noise_seed);

// Ground-truth homography (page pixels to frame pixels).
cv::Matx33d truth_homography(const SceneCase& c, cv::Size page);

}  // namespace fa::bench
