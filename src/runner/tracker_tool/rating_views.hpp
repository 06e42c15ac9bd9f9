#pragma once
// The views the tracker tool rates a target in, and what the tracker made of them.

#include "platform/tracker/target_database.hpp"
#include "platform/tracker/target_rating.hpp"

#include <opencv2/core.hpp>

namespace fa::tracker {

struct RatingViewOptions {
  int views_per_kind = 3;
  int follow_frames = 6;  // of camera motion after the first frame of a view
  int seed = 0;           // other views than the usual ones
};

// The kinds of view a target is rated in, the evaluation's hard ends: "size" (the page on
// 15 to 30 % of the frame), "tilt" (seen at 45 to 60 degrees), "blur" (5 to 10 pixels of
// motion), "light" (dim or washed out) and "covered" (a hand over 25 to 50 % of it); each
// view also has the evaluation's mix of noise, compression and the rest.
extern const char* const kRatingKinds[5];

// Shows target `t` of `db` (its picture `image`, colour) in views of every kind over a busy
// background, plays each through a tracker of the whole database as a camera would (its
// first frame, then a few frames of motion), and gathers what the rating rests on. The
// views are the same on every run.
RatingEvidence gather_evidence(const TargetDatabase& db, int t, const cv::Mat& image,
                               const RatingViewOptions& options = {});

}  // namespace fa::tracker
