#pragma once
// Recognition of pages in one frame: feature matches, candidate poses, template confirmation.

#include "platform/tracker/target_database.hpp"
#include "platform/tracker/template_aligner.hpp"

#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>

#include <vector>

namespace fa::tracker {

struct RecognizerOptions {
  int frame_features = 800;
  int retry_features = 1500;  // a second search when the first finds nothing (0: none)
  // A third search, with this many features, when the second finds nothing either but one
  // target's agreeing votes stand out: at least min_standout_votes of them, and
  // min_standout_ratio times as many as any other target's (0 features: none). A steep or
  // blurred page that draws most of the frame's votes, yet too few right ones among them
  // for any fit to place it, gets more right votes from more features. Frames with no page
  // seldom have a target that stands out so, and seldom pay for it.
  int last_features = 3000;
  int min_standout_votes = 20;
  double min_standout_ratio = 1.4;
  int max_match_distance = 64;  // of 256 bits
  double ratio = 0.8;           // nearest / second nearest within a target
  // In the later searches, when no candidate is confirmed, the candidates are fitted again
  // to their votes under this looser ratio test, and the max_loose_verified best fitted
  // are checked from those starts (0: none). The booklet's text repeats a small
  // vocabulary, so a corner on a word matches the same word elsewhere on the page nearly
  // as well, and the ratio test drops it: on a page half covered, blurred or seen steeply,
  // those are most of the right matches left. The looser votes also hold more chance
  // matches, which can fit a page-like picture's layout: a view aligned from such a start
  // must show its own content over the cells where the template agrees (see
  // min_own_content_margin below) by at least min_loose_own_content_margin.
  double loose_ratio = 0.9;
  int max_loose_verified = 2;
  double min_loose_own_content_margin = 0.12;
  int shared_margin = 6;  // a match this close to the query's best one in another target votes too
  int min_votes = 10;
  // Votes count only when they agree on one rotation and scale of the target: a match's
  // rotation (frame orientation less target orientation) and scale (log of the size
  // ratio) fall into bins, and a target's votes are those in the fullest bin together
  // with its neighbours. 0 rotation bins: every vote counts.
  int rotation_bins = 12;
  double scale_bin_ratio = 1.44;    // two of the detector's scale steps
  bool fit_consistent_only = true;  // else the homography is fitted to all votes
  int max_candidates = 8;           // targets whose votes are fitted with a homography, most voted first
  int max_verified = 4;             // fitted targets checked against their template, best fitted first
  // The robust fit of the homography (an OpenCV method). MAGSAC++ scores a pose by how far
  // off every vote lies instead of counting those within ransac_px: on steep, blurred views
  // it finds the right one more often.
  int fit_method = cv::USAC_MAGSAC;
  double ransac_px = 5.0;
  // In the later searches, a second fit when too few votes agree at ransac_px (0: none).
  double loose_ransac_px = 8.0;
  int ransac_iterations = 500;
  int min_fitted_inliers = 8;  // fewer agreeing votes: the target is not checked further
  // In the later searches, a target no homography fits gets its start from the pose of the
  // camera (see camera_pose_fit.h) when min_camera_inliers votes agree with one within
  // camera_px (0: none). A camera pose has fewer degrees of freedom than a homography, so
  // it needs fewer agreeing votes to place a steep, half-covered page.
  int min_camera_inliers = 6;
  double camera_px = 8.0;
  double hfov_deg = 60.0;  // the camera's horizontal field of view
  // Template alignments from the refined pose after the first, while more points agree.
  int max_realignments = 4;
  // A candidate that fails its checks is aligned once more, by way of its softened
  // template (a view smeared by motion), and checked again when more points then agree.
  bool soft_realignment = true;
  // Then once more by a wide search (see template_aligner.h) and again from its pose.
  bool wide_realignment = true;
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
  // A match with fewer than min_feature_inliers also passes when the view shows the
  // target's own content this clearly (see own_content.h); wrong pages and page-like
  // pictures were seen to stay well below. In the later searches it is the only way in.
  double min_own_content = 0.35;
  // A page-like picture can align the confirming points through the layout alone: the
  // view must also show at least a trace of the target's own content.
  double min_faint_own_content = 0.15;
  // A view that fails the checks above (in either search) still passes when, over the
  // page's cells (a grid of this many columns and rows) that hold agreeing template points,
  // it shows at least a trace of the target's own content and this much more of it than
  // of any other target's; wrong pages and page-like pictures were seen to stay below
  // 0.03. Needs min_distinct_points agreeing points. 0 margin: no such check. A view
  // blurred by motion and half covered agrees at no more than about 20 points even at its
  // true pose, as its rivals nearly do through the layout: with fewer than
  // min_clear_points it must outdo them by min_sparse_rival_lead points (see below).
  cv::Size agreeing_grid{6, 4};
  double min_own_content_margin = 0.08;
  int min_distinct_points = 20;
  int min_clear_points = 24;
  // Every page's template also agrees at some points of a view of another page, through
  // the layout they share, so the weaker checks also ask that the view's template agree
  // at more points than any other target's, aligned from the same pose: by at least
  // min_feature_rival_lead points when fewer than min_unrivalled_feature_inliers features
  // agree, by min_weak_rival_lead points on the faint own-content checks above, and by
  // min_sparse_rival_lead when those rest on fewer than min_clear_points. (Wrong pages and
  // page-like pictures that passed those checks were outdone so, or led by at most three
  // points, or four with 21.) And a view that fails every check still passes when its template
  // agrees at min_rivalled_points or more, min_rival_lead more than any other target's
  // and min_rival_ratio times as many: that many points only this page explains are its
  // own content, however blurred or covered the rest. Rivals are the max_rivals targets
  // the frame's features voted for most (all of them in a booklet's database).
  // 0 min_rival_lead: no such checks.
  int min_unrivalled_feature_inliers = 30;
  // A candidate with min_unrivalled_feature_inliers agreeing feature matches also passes,
  // at its fitted pose, when no template alignment confirms it (see recognizer.cpp); the
  // later searches, which raise that count out of reach, never do so.
  bool place_by_features = true;
  int min_feature_rival_lead = 1;
  int min_weak_rival_lead = 4;
  int min_sparse_rival_lead = 6;
  int min_rivalled_points = 20;
  int min_rival_lead = 12;
  double min_rival_ratio = 1.6;
  int max_rivals = 24;
  // When every search finds nothing, the smear of motion blur the frame shows (see
  // motion_blur.h) is undone, if at least this long (0: never), and the frame searched
  // again; the noise-to-signal ratio of the filter that undoes it.
  double min_smear_px = 4;
  double smear_noise_to_signal = 0.05;
  // A page found so must show its own content there over the whole page by this much more
  // than any other target's: page-like pictures undone so were seen at up to 0.06 over
  // 16,000 frames with no page, right pages mostly at 0.08 or more (twice at 0.06).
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
