#include "platform/tracker/recognizer.hpp"

#include "platform/tracker/camera_pose_fit.hpp"
#include "platform/tracker/feature_extraction.hpp"
#include "platform/tracker/frame_matches.hpp"
#include "platform/tracker/motion_blur.hpp"
#include "platform/tracker/own_content.hpp"
#include "platform/tracker/page_geometry.hpp"
#include "platform/tracker/rival_alignment.hpp"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <optional>

namespace fa::tracker {
namespace {

// Starts this close at every corner lead the template alignment to the same place.
constexpr double kSameStartPx = 3.0;

struct Votes {
  std::vector<cv::Point2f> target_points;
  std::vector<cv::Point2f> frame_points;
  std::vector<int> rotation_bins, scale_bins;
  int consistent = 0;  // votes agreeing on one rotation and scale
};

int rotation_bin(float frame_angle, float target_angle, int bins) {
  float d = std::fmod(frame_angle - target_angle, 360.0f);
  if (d < 0) d += 360.0f;
  return std::min(bins - 1, int(d * bins / 360.0f));
}

int scale_bin(float frame_size, float target_size, double bin_ratio) {
  return int(std::floor(std::log(double(frame_size) / std::max(1e-3f, target_size)) / std::log(bin_ratio)));
}

// Keeps the votes within one bin (and its neighbours) of the rotation and scale most of
// them agree on: the true page's matches gather there, chance matches scatter. Words and
// layout printed upright at one size on every page agree on rotation and scale as well,
// though, so this sorts out only part of the chance matches.
void keep_consistent(Votes& v, const RecognizerOptions& options) {
  const int rotations = options.rotation_bins;
  if (rotations <= 0 || v.frame_points.empty()) {
    v.consistent = int(v.frame_points.size());
    return;
  }
  const auto [lo, hi] = std::minmax_element(v.scale_bins.begin(), v.scale_bins.end());
  const int scales = *hi - *lo + 1, first = *lo;
  std::vector<int> count(size_t(rotations) * scales, 0);
  for (size_t i = 0; i < v.rotation_bins.size(); ++i)
    ++count[size_t(v.scale_bins[i] - first) * rotations + v.rotation_bins[i]];
  auto near_count = [&](int r, int s) {
    int n = 0;
    for (int ds = -1; ds <= 1; ++ds) {
      if (s + ds < 0 || s + ds >= scales) continue;
      for (int dr = -1; dr <= 1; ++dr) n += count[size_t(s + ds) * rotations + (r + dr + rotations) % rotations];
    }
    return n;
  };
  int best_r = 0, best_s = 0, best = -1;
  for (int s = 0; s < scales; ++s)
    for (int r = 0; r < rotations; ++r)
      if (const int n = near_count(r, s); n > best) best = n, best_r = r, best_s = s;
  v.consistent = best;
  if (!options.fit_consistent_only) return;
  size_t kept = 0;
  for (size_t i = 0; i < v.frame_points.size(); ++i) {
    const int dr = std::abs(v.rotation_bins[i] - best_r), ds = std::abs(v.scale_bins[i] - first - best_s);
    if (std::min(dr, rotations - dr) > 1 || ds > 1) continue;
    v.target_points[kept] = v.target_points[i];
    v.frame_points[kept] = v.frame_points[i];
    v.rotation_bins[kept] = v.rotation_bins[i];
    v.scale_bins[kept] = v.scale_bins[i];
    ++kept;
  }
  // The bins stay those of the votes kept.
  v.target_points.resize(kept);
  v.frame_points.resize(kept);
  v.rotation_bins.resize(kept);
  v.scale_bins.resize(kept);
}

void add_vote(Votes& v, const Target& target, const Features& frame, int q, const FeatureIndex::Match& m,
              const RecognizerOptions& options) {
  v.target_points.push_back(target.keypoints[m.feature]);
  v.frame_points.push_back(frame.points[q]);
  if (options.rotation_bins <= 0) return;
  v.rotation_bins.push_back(rotation_bin(frame.angles[q], target.keypoint_angles[m.feature], options.rotation_bins));
  v.scale_bins.push_back(scale_bin(frame.sizes[q], target.keypoint_sizes[m.feature], options.scale_bin_ratio));
}

// Each target's votes, and with `loose` those under the looser ratio test as well, from
// one search of the index.
std::vector<Votes> vote(const Features& frame, const TargetDatabase& db, FrameMatches& matches,
                        const std::vector<bool>& skip, const RecognizerOptions& options,
                        std::vector<Votes>* loose = nullptr) {
  std::vector<Votes> votes(db.targets().size());
  if (loose) loose->assign(db.targets().size(), Votes{});
  // A match beyond the ratio test's reach as a second nearest cannot change a vote.
  const double ratio = loose ? std::min(options.ratio, options.loose_ratio) : options.ratio;
  const int useful_distance = ratio > 0 ? std::min(256, int(std::ceil(options.max_match_distance / ratio))) : 256;
  const auto all_found = matches.nearest_all(frame.descriptors, useful_distance);
  for (int q = 0; q < frame.descriptors.rows; ++q) {
    const auto& found = all_found[q];
    int closest = 256;
    for (int k = 0; k < found.count; ++k) closest = std::min(closest, found.best[k].distance);
    for (int k = 0; k < found.count; ++k) {
      const auto& m = found.best[k];
      if (m.distance > options.max_match_distance || m.distance > closest + options.shared_margin) continue;
      if (skip[m.target]) continue;
      const Target& target = db.targets()[m.target];
      // The ratio test works within one target: repeated texture there is ambiguous.
      if (m.distance < options.ratio * m.second_distance) add_vote(votes[m.target], target, frame, q, m, options);
      if (loose && m.distance < options.loose_ratio * m.second_distance)
        add_vote((*loose)[m.target], target, frame, q, m, options);
    }
  }
  for (Votes& v : votes) keep_consistent(v, options);
  if (loose)
    for (Votes& v : *loose) keep_consistent(v, options);
  return votes;
}

// The targets with at least `min_votes` agreeing votes, most voted first, at most `count`.
std::vector<int> most_voted(const std::vector<Votes>& votes, int min_votes, int count) {
  std::vector<int> order;
  for (int t = 0; t < int(votes.size()); ++t)
    if (votes[t].consistent >= min_votes) order.push_back(t);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return votes[a].consistent > votes[b].consistent; });
  if (int(order.size()) > count) order.resize(std::max(0, count));
  return order;
}

// The page's grid cells that hold at least one of the template's agreeing points.
cv::Mat agreeing_cells(const Alignment& a, const RecognizerOptions& options) {
  const int columns = options.agreeing_grid.width, rows = options.agreeing_grid.height;
  cv::Mat cells(rows, columns, CV_8U, cv::Scalar(0));
  for (const cv::Point2f& p : a.agreeing)
    cells.at<uchar>(std::clamp(int(p.y * rows), 0, rows - 1), std::clamp(int(p.x * columns), 0, columns - 1)) = 255;
  return cells;
}

// By how much the target's score is ahead of every other target's.
double lead_over_others(const std::vector<double>& scores, int target) {
  double others = std::numeric_limits<double>::lowest();
  for (int t = 0; t < int(scores.size()); ++t)
    if (t != target) others = std::max(others, scores[t]);
  return scores[target] - others;
}

// A half-covered or blurred view confirms too few points, and shows too little of the page,
// for the checks over the whole page; over the cells where the template agrees it shows
// its own content, and more clearly than any other page's: by how much (minus infinity with
// too few agreeing points, or not even a trace of its own content).
double own_content_lead(const cv::Mat& gray, const std::vector<Target>& targets, int target, const Alignment& a,
                        const RecognizerOptions& options) {
  constexpr double kNone = -std::numeric_limits<double>::infinity();
  if (a.inliers < options.min_distinct_points) return kNone;
  const std::vector<double> scores =
      own_content_scores(gray, targets, target, a.homography, agreeing_cells(a, options));
  if (scores[target] < options.min_faint_own_content) return kNone;
  return lead_over_others(scores, target);
}

// By how much more the view shows the target's own content than any other target's, over
// the whole page.
double own_content_lead_over_page(const cv::Mat& gray, const std::vector<Target>& targets, const Recognition& r) {
  return lead_over_others(own_content_scores(gray, targets, r.target, r.alignment.homography, {}), r.target);
}

// The targets a view is compared with, how they are aligned (as the view's own template
// was: by way of the softened template or not), and by how many points a view with fewer
// than min_unrivalled_feature_inliers must outdo them.
struct Rivals {
  const std::vector<int>& targets;
  int feature_lead;
  SecondChance second_chance = SecondChance::none;
  int realignments = 0;
};

// No rival's template, aligned from the view's pose, agrees at `too_many` points or more.
bool rivals_below(const cv::Mat& gray, const std::vector<Target>& targets, const Rivals& rivals, const Recognition& r,
                  int too_many) {
  return best_rival_inliers(gray, targets, r.target, rivals.targets, r.alignment.homography, too_many,
                            rivals.second_chance, rivals.realignments) < too_many;
}

// The template agrees at `lead` points more than any rival's does from the same pose.
bool outdoes_rivals(const cv::Mat& gray, const std::vector<Target>& targets, const Rivals& rivals, const Recognition& r,
                    int lead, const RecognizerOptions& options) {
  return options.min_rival_lead <= 0 || rivals_below(gray, targets, rivals, r, r.alignment.inliers - lead + 1);
}

// Enough template points agree that only this page can explain them: far more than any
// rival's template agrees at from the same pose, and many times as many.
bool stands_out_from_rivals(const cv::Mat& gray, const std::vector<Target>& targets, const Rivals& rivals,
                            const Recognition& r, const RecognizerOptions& options) {
  const int agreeing = r.alignment.inliers;
  if (options.min_rival_lead <= 0 || agreeing < options.min_rivalled_points) return false;
  const int too_many = std::min(agreeing - options.min_rival_lead + 1, int(agreeing / options.min_rival_ratio) + 1);
  return rivals_below(gray, targets, rivals, r, too_many);
}

bool confirmed(const cv::Mat& gray, const std::vector<Target>& targets, const Rivals& rivals, const Recognition& r,
               const RecognizerOptions& options) {
  const Target& target = targets[r.target];
  const Alignment& a = r.alignment;
  if (!a.ok || !plausible_view(a.homography, target.image_size, gray.size())) return false;
  if (a.inliers < options.min_aligned_points || a.inliers < options.min_aligned_share * a.visible) return false;
  // The lead in own content is asked for by two checks below; it is measured once.
  std::optional<double> own_lead;
  auto shows_own_content_most = [&](double margin) {
    if (margin <= 0) return false;
    if (!own_lead) own_lead = own_content_lead(gray, targets, r.target, a, options);
    return *own_lead >= margin;
  };
  // Votes under the looser ratio test hold more chance matches, which can fit a page-like
  // picture's layout: from such a start, the view must show the page's own content clearly.
  if (r.loose_start && !shows_own_content_most(options.min_loose_own_content_margin)) return false;
  if (r.feature_inliers >= options.min_unrivalled_feature_inliers) return true;
  if (r.feature_inliers >= options.min_feature_inliers)
    return outdoes_rivals(gray, targets, rivals, r, rivals.feature_lead, options);
  // Few feature matches (a steep, blurred or half-covered view) are enough only when the
  // template confirms the view all the more clearly: what sets this page apart from the
  // others shows in the view (a wrong page aligned through the layout they share shows
  // none of that), clearly, or at least faintly when many template points agree.
  const double own = own_content_score(gray, target, a.homography);
  if (own >= options.min_own_content) return true;
  const bool faintly_own =
      (r.feature_inliers >= options.min_weak_feature_inliers && a.inliers >= options.min_confirming_points &&
       a.inliers >= options.min_confirming_share * a.visible && own >= options.min_faint_own_content) ||
      shows_own_content_most(options.min_own_content_margin);
  if (faintly_own) {
    const int lead = a.inliers < options.min_clear_points ? options.min_sparse_rival_lead : options.min_weak_rival_lead;
    return outdoes_rivals(gray, targets, rivals, r, lead, options);
  }
  // A camera pose through a few chance votes, or a fit to votes under the looser ratio test,
  // can put a page's template where a page-like picture's layout lines up with it at many
  // points that no other page's template matches as well: from such a start, the view must
  // show the page's own content.
  return !r.camera_start && !r.loose_start && stands_out_from_rivals(gray, targets, rivals, r, options);
}

// The homography the target's votes agree on within `threshold_px`, with how many agree
// (0: none plausible).
void fit_within(const Votes& v, const Target& target, cv::Size frame, double threshold_px,
                const RecognizerOptions& options, Recognition& out) {
  std::vector<uchar> inliers;
  cv::Mat h = cv::findHomography(v.target_points, v.frame_points, options.fit_method, threshold_px, inliers,
                                 options.ransac_iterations, 0.995);
  out.feature_inliers = 0;
  if (h.empty() || !plausible_view(cv::Matx33d(h), target.image_size, frame)) return;
  out.alignment.homography = cv::Matx33d(h);
  out.feature_inliers = cv::countNonZero(inliers);
}

// A steep view's right votes often gather in a small part of the page, where no homography
// through them is plausible: the camera's pose through them places the page, and the
// template alignment takes it from there.
void fit_camera(const Votes& v, const Target& target, cv::Size frame, const RecognizerOptions& options,
                Recognition& out) {
  const CameraPoseFitOptions fit_options{options.hfov_deg, options.camera_px, options.min_camera_inliers,
                                         options.ransac_iterations};
  const auto pose = fit_camera_pose(v.target_points, v.frame_points, target.image_size, frame, fit_options);
  if (!pose) return;
  out.alignment.homography = pose->homography;
  out.feature_inliers = pose->inliers;
  out.camera_start = true;
}

// A blurred or steep view places its matches a few pixels off: when too few agree, a looser
// fit gives the template alignment a start, which refines it and checks the page as ever.
void fit(const Votes& v, const Target& target, cv::Size frame, const RecognizerOptions& options, Recognition& out) {
  fit_within(v, target, frame, options.ransac_px, options, out);
  if (out.feature_inliers >= options.min_fitted_inliers || options.loose_ransac_px <= options.ransac_px) return;
  Recognition loose = out;
  fit_within(v, target, frame, options.loose_ransac_px, options, loose);
  if (loose.feature_inliers >= options.min_fitted_inliers)
    out = loose;
  else if (options.min_camera_inliers > 0)
    fit_camera(v, target, frame, options, out);
}

bool has_start(const Recognition& r, const RecognizerOptions& options) {
  return r.camera_start || r.feature_inliers >= options.min_fitted_inliers;
}

// Second chances for a view the sharp template aligned from `view` as `out.alignment` and
// did not confirm. A view smeared by motion loses the sharp template's points on the way to
// its pose; the softened template finds the pose. The other targets' templates get the same
// second chance, and a view with fewer than min_unrivalled_feature_inliers must outdo them
// as clearly as on the faint checks: a wrong page, aligned so, led another by one point.
// A start right near the matches it came from and far off elsewhere gets a wide search,
// checked the same way. Unconfirmed, `out.alignment` is left as it came.
bool confirmed_on_second_chance(const cv::Mat& gray, const std::vector<Target>& targets, const std::vector<int>& rivals,
                                const RecognizerOptions& options, GuessedView& view, Recognition& out) {
  const Target& target = targets[out.target];
  const Alignment first = out.alignment;
  const int second_lead = std::max(options.min_feature_rival_lead, options.min_weak_rival_lead);
  for (const SecondChance chance : {SecondChance::softened, SecondChance::wide}) {
    if (chance == SecondChance::wide && !options.wide_realignment) break;
    const Alignment again = align_on_second_chance(view, target, chance, options.max_realignments);
    if (!again.ok || (first.ok && again.inliers <= first.inliers)) continue;
    out.alignment = again;
    if (confirmed(gray, targets, Rivals{rivals, second_lead, chance, options.max_realignments}, out, options))
      return true;
  }
  out.alignment = first;
  return false;
}

// So many feature matches agree on the fitted pose that no wrong page or page-like picture
// was seen to come near (they reached 20), while the view, blurred, covered or dim past what
// the template's fine corners survive, lets too few of them be followed to confirm or refine
// the pose: the page is taken at the fitted pose. It keeps the sharp alignment's count of
// agreeing points: the page's status then shows how little of it the template follows.
bool placed_by_features_alone(const cv::Matx33d& fitted, const RecognizerOptions& options, Recognition& out) {
  if (!options.place_by_features || out.feature_inliers < options.min_unrivalled_feature_inliers) return false;
  out.alignment.ok = true;
  out.alignment.homography = fitted;
  return true;
}

// A candidate on its way to being confirmed: its fitted pose, and the view from there, kept
// for its second chances.
struct Verification {
  cv::Matx33d fitted;
  std::optional<GuessedView> view;
  bool ok = false;
};

// Aligns the target's template from the fitted homography and checks that it shows there,
// with the sharp template only.
void verify_sharp(const cv::Mat& gray, const std::vector<Target>& targets, const std::vector<int>& rivals,
                  const RecognizerOptions& options, Recognition& out, Verification& v) {
  const Target& target = targets[out.target];
  v.view.emplace(gray, target, v.fitted, Fit::screened);
  out.alignment = align_repeatedly(*v.view, target, TemplateCopy::sharp, options.max_realignments);
  v.ok = confirmed(gray, targets, Rivals{rivals, options.min_feature_rival_lead}, out, options);
}

// What a candidate the sharp template did not confirm has left: its second chances, then
// its feature matches alone.
void verify_further(const cv::Mat& gray, const std::vector<Target>& targets, const std::vector<int>& rivals,
                    const RecognizerOptions& options, Recognition& out, Verification& v) {
  v.ok = (options.soft_realignment && confirmed_on_second_chance(gray, targets, rivals, options, *v.view, out)) ||
         placed_by_features_alone(v.fitted, options, out);
}

// Two recognised targets whose views overlap cannot both be right: the one the template
// confirms less is dropped.
void drop_overlapping(std::vector<Recognition>& found, const TargetDatabase& db) {
  auto corners = [&](const Recognition& r) {
    return project_corners(r.alignment.homography, db.targets()[r.target].image_size);
  };
  std::sort(found.begin(), found.end(),
            [](const Recognition& a, const Recognition& b) { return a.alignment.inliers > b.alignment.inliers; });
  std::vector<Recognition> kept;
  for (const Recognition& r : found) {
    bool overlaps = false;
    for (const Recognition& k : kept) overlaps = overlaps || views_overlap(corners(r), corners(k));
    if (!overlaps) kept.push_back(r);
  }
  found = std::move(kept);
}

// What one search found, and whether one target's votes stood out from every other's.
struct Attempt {
  std::vector<Recognition> found;
  bool standout = false;
};

bool stands_out(const std::vector<Votes>& votes, const std::vector<int>& order, const RecognizerOptions& options) {
  if (order.empty() || votes[order[0]].consistent < options.min_standout_votes) return false;
  return order.size() < 2 || votes[order[0]].consistent >= options.min_standout_ratio * votes[order[1]].consistent;
}

// The candidates `order` whose votes `votes` give a start, best fitted first, at most
// max_verified of them.
std::vector<Recognition> fitted_candidates(const std::vector<Votes>& votes, const std::vector<int>& order,
                                           const TargetDatabase& db, cv::Size frame, const RecognizerOptions& options) {
  std::vector<Recognition> fitted(order.size());
  // Candidates are fitted independently, so they share the threads OpenCV may use; their
  // order (agreeing votes, then votes) does not depend on the thread count.
  cv::parallel_for_(cv::Range(0, int(order.size())), [&](const cv::Range& range) {
    for (int i = range.start; i < range.end; ++i) {
      fitted[i].target = order[i];
      fit(votes[order[i]], db.targets()[order[i]], frame, options, fitted[i]);
    }
  });
  // Pages share words and layout, so votes alone rank the right page among several
  // others; how many of them agree on one view ranks it far better.
  std::erase_if(fitted, [&](const Recognition& r) { return !has_start(r, options); });
  std::stable_sort(fitted.begin(), fitted.end(),
                   [](const Recognition& a, const Recognition& b) { return a.feature_inliers > b.feature_inliers; });
  if (int(fitted.size()) > options.max_verified) fitted.resize(options.max_verified);
  return fitted;
}

// Whether candidate `i`'s fitted view overlaps the view of another candidate, confirmed.
bool overlaps_confirmed(size_t i, const std::vector<Recognition>& fitted, const std::vector<Verification>& checks,
                        const TargetDatabase& db) {
  const Corners start = project_corners(checks[i].fitted, db.targets()[fitted[i].target].image_size);
  for (size_t k = 0; k < fitted.size(); ++k)
    if (k != i && checks[k].ok &&
        views_overlap(start,
                      project_corners(fitted[k].alignment.homography, db.targets()[fitted[k].target].image_size)))
      return true;
  return false;
}

// Runs `check` on each of `candidates`, sharing the threads OpenCV may use.
template <typename Check>
void check_each(const std::vector<int>& candidates, const Check& check) {
  cv::parallel_for_(cv::Range(0, int(candidates.size())), [&](const cv::Range& range) {
    for (int k = range.start; k < range.end; ++k) check(candidates[k]);
  });
}

// The candidates the template confirms. Most frames show one page, which is most often the
// best fitted candidate, and the others are then wrong pages seen where it lies, which
// could only displace it: the best fitted is checked first, with the sharp template; then
// the others whose start does not overlap a confirmed view, side by side; then the second
// chances, which cost several times the sharp check, for those still clear of a confirmed
// view. Which candidates are checked does not depend on the threads.
std::vector<Recognition> confirmed_candidates(const cv::Mat& gray, std::vector<Recognition> fitted,
                                              const TargetDatabase& db, const std::vector<int>& rivals,
                                              const RecognizerOptions& options) {
  std::vector<Verification> checks(fitted.size());
  for (size_t i = 0; i < fitted.size(); ++i) checks[i].fitted = fitted[i].alignment.homography;
  auto clear_of_confirmed = [&](size_t from) {
    std::vector<int> clear;
    for (size_t i = from; i < fitted.size(); ++i)
      if (!checks[i].ok && !overlaps_confirmed(i, fitted, checks, db)) clear.push_back(int(i));
    return clear;
  };
  auto sharp = [&](int i) { verify_sharp(gray, db.targets(), rivals, options, fitted[i], checks[i]); };
  if (!fitted.empty()) sharp(0);
  check_each(clear_of_confirmed(1), sharp);
  check_each(clear_of_confirmed(0),
             [&](int i) { verify_further(gray, db.targets(), rivals, options, fitted[i], checks[i]); });
  std::vector<Recognition> found;
  for (size_t i = 0; i < fitted.size(); ++i)
    if (checks[i].ok) found.push_back(fitted[i]);
  return found;
}

// A loose fit close to the candidate's strict one was checked from there already.
bool already_checked(const Recognition& loose, const std::vector<Recognition>& strict, const TargetDatabase& db) {
  const cv::Size size = db.targets()[loose.target].image_size;
  const Corners corners = project_corners(loose.alignment.homography, size);
  return std::any_of(strict.begin(), strict.end(), [&](const Recognition& s) {
    return s.target == loose.target &&
           max_corner_shift(project_corners(s.alignment.homography, size), corners) < kSameStartPx;
  });
}

Attempt attempt(const cv::Mat& gray, const Features& frame, const TargetDatabase& db, FrameMatches& matches,
                const std::vector<bool>& skip, const RecognizerOptions& options) {
  Attempt result;
  if (frame.descriptors.empty()) return result;
  const bool loose_fits = options.loose_ratio > options.ratio;
  std::vector<Votes> loose_votes;
  const auto votes = vote(frame, db, matches, skip, options, loose_fits ? &loose_votes : nullptr);
  const std::vector<int> order = most_voted(votes, options.min_votes, options.max_candidates);
  result.standout = stands_out(votes, order, options);
  const std::vector<Recognition> fitted = fitted_candidates(votes, order, db, gray.size(), options);
  if (fitted.empty() && !loose_fits) return result;
  const std::vector<int> rivals = most_voted(votes, 0, options.max_rivals);
  result.found = confirmed_candidates(gray, fitted, db, rivals, options);
  if (result.found.empty() && loose_fits) {
    // The same candidates, started from their votes under the looser ratio test (which
    // confirmed() holds to a clearer view of the page's own content), and aligned with
    // the sharp template only: a right start from there seldom needs the second chances,
    // which cost several times the first alignment.
    std::vector<Recognition> loose = fitted_candidates(loose_votes, order, db, gray.size(), options);
    for (Recognition& r : loose) r.loose_start = true;
    std::erase_if(loose, [&](const Recognition& r) { return already_checked(r, fitted, db); });
    if (int(loose.size()) > options.max_loose_verified) loose.resize(options.max_loose_verified);
    RecognizerOptions first_alignment_only = options;
    first_alignment_only.soft_realignment = false;
    result.found = confirmed_candidates(gray, std::move(loose), db, rivals, first_alignment_only);
  }
  if (result.found.size() > 1) drop_overlapping(result.found, db);
  return result;
}

// The searches of one frame, each when the one before found nothing: the first, with the
// frame's strongest features, then the later ones, with more.
class Searches {
 public:
  Searches(const cv::Mat& gray, const TargetDatabase& db, const std::vector<bool>& skip, const cv::Mat& mask,
           const RecognizerOptions& options)
      : gray_(gray), db_(db), skip_(skip), mask_(mask), options_(options), matches_(db.index()) {}

  std::vector<Recognition> first() const {
    // The looser fit and the camera pose cost more fits and template checks: only the
    // later searches spend that.
    RecognizerOptions first = options_;
    first.loose_ransac_px = 0;
    first.min_camera_inliers = 0;
    first.loose_ratio = 0;
    return search(options_.frame_features, first).found;
  }

  // A page half covered by a hand or blurred by motion keeps few of the strongest
  // corners: when the first search finds none, the frame is searched again with more of
  // its features. More features also fit wrong pages and page-like pictures with more
  // chance matches, so a find is then declared only when the view shows the target's own
  // content.
  std::vector<Recognition> later() const {
    if (options_.retry_features <= options_.frame_features) return {};
    RecognizerOptions retry = options_;
    retry.min_unrivalled_feature_inliers = retry.min_feature_inliers = retry.min_weak_feature_inliers =
        std::numeric_limits<int>::max();
    const Attempt tried = search(options_.retry_features, retry);
    // A target far ahead on votes that no fit placed is most often a page seen hard: it
    // is searched for once more, with more features still, under the same checks.
    if (!tried.found.empty() || !tried.standout || options_.last_features <= options_.retry_features)
      return tried.found;
    return search(options_.last_features, retry).found;
  }

  std::vector<Recognition> all() const {
    std::vector<Recognition> found = first();
    return found.empty() ? later() : found;
  }

 private:
  Attempt search(int features, const RecognizerOptions& with) const {
    return attempt(gray_, extract_features(gray_, features, 8, mask_), db_, matches_, skip_, with);
  }

  const cv::Mat& gray_;
  const TargetDatabase& db_;
  const std::vector<bool>& skip_;
  const cv::Mat& mask_;
  const RecognizerOptions& options_;
  // The later searches find most of the first one's features again.
  mutable FrameMatches matches_;
};

// The frame with the smear of the camera's motion it shows undone, or empty when it shows
// too little of one.
cv::Mat smear_undone(const cv::Mat& gray, const RecognizerOptions& options) {
  const MotionBlur smear = estimate_motion_blur(gray);
  if (smear.length_px < options.min_smear_px) return {};
  return remove_motion_blur(gray, smear, options.smear_noise_to_signal);
}

// The frame with its smear undone searched as the frame was. Undoing a smear a sharp frame
// does not have rings around every edge, and a page-like picture can then pass the checks
// through the layout pages share: the page must show its own content there more clearly
// than any other page does.
std::vector<Recognition> undone_searches(const cv::Mat& undone, const TargetDatabase& db, const std::vector<bool>& skip,
                                         const cv::Mat& mask, const RecognizerOptions& options) {
  std::vector<Recognition> found = Searches(undone, db, skip, mask, options).all();
  std::erase_if(found, [&](const Recognition& r) {
    return own_content_lead_over_page(undone, db.targets(), r) < options.min_undone_own_content_lead;
  });
  return found;
}

// What the frame shows once the first search found nothing: what the later searches find,
// else what the searches of the frame with its smear undone find. Given more than one
// thread, the frame's smear is undone and searched side by side with the later searches
// (each then on one thread): a frame the first search finds no page in is most often one
// with no page at all, which pays for both. The same work is done either way, so what is
// found does not depend on the threads; the smear's side stops early when the later
// searches found a page before it needs to search.
std::vector<Recognition> when_first_finds_nothing(const Searches& searches, const cv::Mat& gray,
                                                  const TargetDatabase& db, const std::vector<bool>& skip,
                                                  const cv::Mat& mask, const RecognizerOptions& options) {
  const bool smear = options.min_smear_px > 0;
  if (!smear || cv::getNumThreads() < 2) {
    std::vector<Recognition> found = searches.later();
    if (!found.empty() || !smear) return found;
    const cv::Mat undone = smear_undone(gray, options);
    return undone.empty() ? found : undone_searches(undone, db, skip, mask, options);
  }
  std::vector<Recognition> later, undone_found;
  std::atomic<bool> later_found{false};
  cv::parallel_for_(cv::Range(0, 2), [&](const cv::Range& range) {
    for (int task = range.start; task < range.end; ++task) {
      if (task == 0) {
        later = searches.later();
        later_found = !later.empty();
        continue;
      }
      const cv::Mat undone = smear_undone(gray, options);
      if (!undone.empty() && !later_found) undone_found = undone_searches(undone, db, skip, mask, options);
    }
  });
  return later.empty() ? undone_found : later;
}

}  // namespace

std::vector<Recognition> recognize(const cv::Mat& gray, const TargetDatabase& db, const std::vector<bool>& skip,
                                   const cv::Mat& mask, const RecognizerOptions& options) {
  const Searches searches(gray, db, skip, mask, options);
  std::vector<Recognition> found = searches.first();
  if (!found.empty()) return found;
  // A camera moving during the exposure smears the page past what its corners and the
  // template's points survive: the smear the frame shows is undone, and the frame searched
  // again, under the same checks.
  return when_first_finds_nothing(searches, gray, db, skip, mask, options);
}

}  // namespace fa::tracker
