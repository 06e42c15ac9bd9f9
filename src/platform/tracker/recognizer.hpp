#pragma once
// Recognition of pages in one frame: feature matches, candidate poses, template confirmation.

#include "platform/tracker/target_database.hpp"
#include "platform/tracker/template_aligner.hpp"

#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>

#include <vector>

namespace fa::tracker {

// What a search for pages in one frame does and how strict its checks are. Counts of
// points are template points that agree with a view after alignment; counts of votes and
// inliers are feature matches. The values the tracker ships with, and the measurements
// that chose them, are in the README ("The tracker's settings").
struct RecognizerOptions {
  // --- The searches: a first one, and up to two more only when it finds nothing.
  int frame_features = 800;   // features taken from the frame for the first search; > 0
  int retry_features = 1500;  // features for a second search; not above frame_features: none
  // Features for a third search, made only when the second found nothing but one target's
  // consistent votes stand out: at least min_standout_votes of them and min_standout_ratio
  // times as many as any other target's. Not above retry_features: none.
  int last_features = 3000;
  int min_standout_votes = 20;      // >= 0
  double min_standout_ratio = 1.4;  // >= 1
  // --- Matching the frame's features to the targets'.
  int max_match_distance = 64;  // Hamming distance (of 256 bits) beyond which a match is dropped
  double ratio = 0.8;           // ratio test within a target: nearest / second nearest, 0 to 1; 0: off
  // The later searches' second try at a target no candidate confirmed: its votes refitted
  // under this looser ratio test (0 to 1; 0: no second try), and the max_loose_verified best
  // fitted (>= 0) checked from those starts. Such a view must lead every other target's own
  // content by min_loose_own_content_margin (0 to 1) over its agreeing cells.
  double loose_ratio = 0.9;
  int max_loose_verified = 2;
  double min_loose_own_content_margin = 0.12;
  int shared_margin = 6;  // a match within this distance of the best one, in another target, votes there too; >= 0
  int min_votes = 10;     // votes a target needs to be fitted at all; >= 1
  // Votes count only when they agree on one rotation and scale of the target: rotations
  // fall into this many bins (0: every vote counts) and scales into bins this wide (a ratio
  // of sizes, > 1); a target's votes are its fullest bin with its neighbours.
  int rotation_bins = 12;
  double scale_bin_ratio = 1.44;
  bool fit_consistent_only = true;  // fit only the votes that agree so; false: all of a target's votes
  int max_candidates = 8;           // most voted targets fitted with a homography; >= 1
  int max_verified = 4;             // best fitted of those checked against their template; >= 1
  // --- Fitting a homography to a target's votes.
  int fit_method = cv::USAC_MAGSAC;  // the robust fit, an OpenCV method (cv::RANSAC, cv::USAC_MAGSAC, ...)
  double ransac_px = 5.0;            // a vote agrees with a fit this close, in frame pixels; > 0
  double loose_ransac_px = 8.0;      // the later searches' second fit, when too few agree at ransac_px; 0: none
  int ransac_iterations = 500;       // >= 1
  int min_fitted_inliers = 8;        // fewer agreeing votes: the target is not checked further
  // The later searches' start for a target no homography fits: a camera pose (fewer
  // degrees of freedom than a homography) fitted when min_camera_inliers votes agree with
  // one within camera_px (0 inliers: none).
  int min_camera_inliers = 6;
  double camera_px = 8.0;
  double hfov_deg = 60.0;  // the camera's horizontal field of view, in degrees, for that pose
  // --- Aligning the target's template to confirm a fitted view.
  int max_realignments = 4;        // alignments again from the refined pose while more points agree; >= 0
  bool soft_realignment = true;    // a failed candidate is aligned again by way of its softened template
  bool wide_realignment = true;    // then once more by a wide search (see template_aligner.hpp)
  int min_aligned_points = 12;     // every confirmed view agrees at this many points ...
  double min_aligned_share = 0.1;  // ... and this share (0 to 1) of the template points in the frame
  // --- Confirming: by feature matches (the first search only; the later ones raise these
  // out of reach).
  int min_unrivalled_feature_inliers = 30;  // this many agreeing votes confirm the view outright
  // A candidate with min_unrivalled_feature_inliers agreeing votes is also placed at its
  // fitted pose when no template alignment confirms it.
  bool place_by_features = true;
  int min_feature_inliers = 15;        // this many confirm it when the view outdoes its rivals (below)
  int min_weak_feature_inliers = 10;   // this many confirm it with the confirming points below
  int min_confirming_points = 36;      // agreeing points a weak match needs ...
  double min_confirming_share = 0.45;  // ... and their share (0 to 1) of the template points in the frame
  // --- Confirming: by the target's own content (what sets its page apart from the others,
  // see own_content.hpp; scores from 0 to 1).
  double min_own_content = 0.35;        // this much over the whole page confirms the view
  double min_faint_own_content = 0.15;  // a trace at least this large is asked of the weaker checks
  // Over the page's cells holding agreeing points (a grid of agreeing_grid columns and
  // rows), a view with at least min_distinct_points agreeing points is confirmed when it
  // shows at least a trace of its own content and leads every other target's by
  // min_own_content_margin (0: no such check).
  cv::Size agreeing_grid{6, 4};
  double min_own_content_margin = 0.08;
  int min_distinct_points = 20;
  int min_clear_points = 24;  // below this many agreeing points, a view leans on min_sparse_rival_lead
  // --- Confirming against the rivals: the max_rivals most voted other targets (>= 0), each
  // aligned from the view's pose. The weaker checks ask the view's template to agree at
  // more points than any rival's: by min_feature_rival_lead with min_feature_inliers votes,
  // by min_weak_rival_lead on the faint own-content checks, by min_sparse_rival_lead when
  // those rest on fewer than min_clear_points. A view that passes no other check is still
  // confirmed when min_rivalled_points or more agree, min_rival_lead more than any rival's
  // and min_rival_ratio (>= 1) times as many. 0 min_rival_lead: no rival checks.
  int min_feature_rival_lead = 1;
  int min_weak_rival_lead = 4;
  int min_sparse_rival_lead = 6;
  int min_rivalled_points = 20;
  int min_rival_lead = 12;
  double min_rival_ratio = 1.6;
  int max_rivals = 24;
  // --- Smeared frames: when every search finds nothing, a motion smear of at least
  // min_smear_px pixels (0: never) is undone (see motion_blur.hpp; the filter's
  // noise-to-signal ratio, > 0) and the frame searched again. A page found so must lead
  // every other target's own content over the whole page by min_undone_own_content_lead.
  double min_smear_px = 4;
  double smear_noise_to_signal = 0.05;
  double min_undone_own_content_lead = 0.075;
};

struct Recognition {
  int target = -1;
  Alignment alignment;
  int feature_inliers = 0;
  bool camera_start = false;  // aligned from a camera pose fitted to the votes, not a homography
  bool loose_start = false;   // aligned from a fit to the votes under the looser ratio test
};

// Finds which targets a frame shows: matches the frame's features against the whole
// database through its index, fits a homography per voted target and confirms the best
// fitted ones by aligning the target's template; when none is confirmed, searches once
// more with more features. `skip[t]` true leaves target t out (already followed);
// `mask` marks where to look (empty: everywhere).
std::vector<Recognition> recognize(const cv::Mat& gray, const TargetDatabase& db, const std::vector<bool>& skip,
                                   const cv::Mat& mask, const RecognizerOptions& options);

}  // namespace fa::tracker
