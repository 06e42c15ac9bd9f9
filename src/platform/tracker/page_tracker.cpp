#include "platform/tracker/page_tracker.hpp"

#include "platform/tracker/own_content.hpp"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace fa::tracker {
namespace {

cv::Matx33d normalized(const cv::Matx33d& h) { return h * (1.0 / h(2, 2)); }

// The followed template's size, as a share of the full one's. At a half, print that comes
// out as even bands of grey lets the points slide along it, and a still page shakes by a
// pixel or two; at 0.7 it stays within a few hundredths of a pixel, as at full size.
constexpr double kFollowCopyScale = 0.7;

cv::Matx33d from_corners(const Corners& c, cv::Size size) {
  const cv::Point2f src[4] = {
      {0, 0}, {float(size.width), 0}, {float(size.width), float(size.height)}, {0, float(size.height)}};
  return cv::Matx33d(cv::getPerspectiveTransform(src, c.data()));
}

// The frame shrunk, in proportion, to fit within `max_frame` turned its way: a portrait
// frame within 480 x 640, a landscape one within 640 x 480 (as it is when it fits already).
cv::Mat fitted_within(const cv::Mat& frame, cv::Size max_frame) {
  if (max_frame.width <= 0 || max_frame.height <= 0) return frame;
  const int long_max = std::max(max_frame.width, max_frame.height);
  const int short_max = std::min(max_frame.width, max_frame.height);
  const double scale = std::min(double(long_max) / std::max(frame.cols, frame.rows),
                                double(short_max) / std::min(frame.cols, frame.rows));
  if (scale >= 1.0) return frame;
  const cv::Size size(std::max(1, int(std::lround(frame.cols * scale))),
                      std::max(1, int(std::lround(frame.rows * scale))));
  cv::Mat shrunk;
  cv::resize(frame, shrunk, size, 0, 0, cv::INTER_AREA);
  return shrunk;
}

}  // namespace

PageTracker::PageTracker(const TargetDatabase& db, TrackerOptions options)
    : db_(db), options_(std::move(options)), states_(db.targets().size()), follow_copies_(db.targets().size()) {}

void PageTracker::reset() {
  search_.discard();
  states_.assign(db_.targets().size(), State{});
  frames_since_recognition_ = 0;
  areas_checked_ = false;
}

bool PageTracker::followed(const State& s) const {
  return s.status == TargetStatus::Detected || s.status == TargetStatus::Tracked || s.status == TargetStatus::Limited;
}

FrameResult PageTracker::process(const cv::Mat& given, double timestamp_s) {
  CV_Assert(!given.empty() && given.type() == CV_8UC1);
  const cv::Mat gray = fitted_within(given, options_.max_frame);
  std::vector<TargetStatus> before;
  std::vector<int> to_follow;
  for (int t = 0; t < int(states_.size()); ++t) {
    before.push_back(states_[t].status);
    if (followed(states_[t])) to_follow.push_back(t);
    if (states_[t].status == TargetStatus::Extended && timestamp_s - states_[t].lost_at > options_.extended_s)
      states_[t] = State{};
  }
  cv::parallel_for_(cv::Range(0, int(to_follow.size())), [&](const cv::Range& r) {
    for (int i = r.start; i < r.end; ++i) follow(gray, to_follow[i], timestamp_s);
  });
  // A page lost in this frame may have given its place to another one (a cut, a turned
  // page): the frame is searched at once, as one that follows no page would be.
  const bool lost_one = std::any_of(to_follow.begin(), to_follow.end(), [&](int t) { return !followed(states_[t]); });

  ++frames_since_recognition_;
  const bool searched = options_.background_search ? search_in_background(gray, lost_one) : search_now(gray, lost_one);
  return report(gray.size(), given.size(), before, searched);
}

bool PageTracker::any_followed() const {
  return std::any_of(states_.begin(), states_.end(), [&](const State& s) { return followed(s); });
}

bool PageTracker::any_in_doubt() const {
  return std::any_of(states_.begin(), states_.end(), [&](const State& s) { return followed(s) && s.in_doubt; });
}

bool PageTracker::search_now(const cv::Mat& gray, bool lost_one) {
  const bool following = any_followed(), in_doubt = any_in_doubt();
  const bool recognise = !following || lost_one || frames_since_recognition_ >= options_.recognition_interval;
  const bool check_areas =
      following && (in_doubt || frames_since_recognition_ == std::max(1, options_.recognition_interval / 2));
  auto run = [&](const SearchRequest& search) {
    take_in(gray, {search.kind, recognize(search.gray, db_, search.skip, search.mask, search.options)});
  };
  if (check_areas) run(followed_area_search(gray, in_doubt));
  if (recognise) {
    run(new_target_search(gray));
    frames_since_recognition_ = 0;
  }
  return recognise || check_areas;
}

// The same searches as within the frame, one at a time: a search due while another runs
// starts once that one is done, the check of a followed page's area first.
bool PageTracker::search_in_background(const cv::Mat& gray, bool lost_one) {
  bool took = false;
  if (std::optional<SearchResult> done = search_.take_if_done()) {
    // The followed pages' areas were left out of a search for new targets, but a followed
    // page may have moved onto a find since: two pages cannot lie in one place, and the
    // next check of the followed areas settles which one does.
    std::erase_if(done->found, [&](Recognition& r) {
      return !bring_forward(gray, r) || (done->kind == SearchKind::new_targets && lies_on_followed(r));
    });
    take_in(gray, *done);
    took = true;
  }
  if (search_.busy()) return took;
  const bool following = any_followed(), in_doubt = any_in_doubt();
  const bool check_areas =
      following && !lost_one &&
      (in_doubt || (!areas_checked_ && frames_since_recognition_ >= std::max(1, options_.recognition_interval / 2)));
  if (check_areas) {
    search_.start(followed_area_search(gray.clone(), in_doubt));
    areas_checked_ = true;
  } else if (!following || lost_one || frames_since_recognition_ >= options_.recognition_interval) {
    search_.start(new_target_search(gray.clone()));
    frames_since_recognition_ = 0;
    areas_checked_ = false;
  }
  return took;
}

bool PageTracker::keeps(const Alignment& a, int t, cv::Size frame) const {
  return a.ok && a.inliers >= options_.min_track_points && a.inliers >= options_.min_track_share * a.visible &&
         plausible_view(a.homography, db_.targets()[t].image_size, frame);
}

Alignment PageTracker::follow_alignment(const cv::Mat& gray, int t) const {
  const State& s = states_[t];
  const Target& target = db_.targets()[t];
  // Constant-velocity guess: the last frame-to-frame motion applied once more.
  const cv::Matx33d guess = s.has_previous ? normalized(s.h * s.previous_h.inv() * s.h) : s.h;
  // The guess is seldom far off, so a near search comes first and mostly suffices: through
  // the smaller template, then through the full-size one.
  if (const std::optional<Target>& copy = follow_copies_[t]) {
    GuessedView through_copy(gray, *copy, guess);
    const Alignment a = align_to_template(through_copy, *copy, TemplateCopy::sharp, Reach::near);
    if (holds(a, t, gray.size())) return a;
  }
  GuessedView view(gray, target, guess);
  Alignment a = align_to_template(view, target, TemplateCopy::sharp, Reach::near);
  if (holds(a, t, gray.size())) return a;
  a = align_to_template(view, target);
  if (holds(a, t, gray.size())) return a;
  // A jerk of the camera leaves the page farther from the guess than the usual search
  // follows points: a wide search finds it, and an ordinary one from there gathers its points.
  const Alignment again = align_on_second_chance(view, target, SecondChance::wide, 0);
  if (again.ok && again.inliers > a.inliers) a = again;
  if (!a.ok && s.has_previous) a = align_to_template(gray, target, s.h);
  return a;
}

bool PageTracker::holds(const Alignment& a, int t, cv::Size frame) const {
  return keeps(a, t, frame) && a.inliers >= options_.limited_points &&
         a.inliers >= options_.doubt_share * states_[t].inliers;
}

void PageTracker::follow(const cv::Mat& gray, int t, double now) {
  State& s = states_[t];
  const Alignment a = follow_alignment(gray, t);
  if (!keeps(a, t, gray.size()) || !still_shows(gray, t, a)) return lose(t, now);
  // Losing many points at once happens when another page takes this one's place and only
  // the layout they share still fits; it stays in doubt until its area has been searched.
  s.in_doubt = s.in_doubt || a.inliers < options_.doubt_share * s.inliers;
  accept_alignment(t, a, true);
  s.status = status_of(a);
}

// Its last pose is kept, as extended, for a short while: a page that left the view or was
// covered for a moment is most likely still there.
void PageTracker::lose(int t, double now) {
  State& s = states_[t];
  s.status = TargetStatus::Extended;
  s.lost_at = now;
  s.has_previous = false;
  s.in_doubt = false;
}

// A follow that holds most of its points shows the page; one that lost many at once may
// hold on only through the layout the pages share, over another page or none.
bool PageTracker::still_shows(const cv::Mat& gray, int t, const Alignment& a) {
  State& s = states_[t];
  if (a.inliers >= options_.recheck_share * std::max(s.inliers, s.checked_inliers) &&
      s.checked_inliers >= options_.recheck_points)
    return true;
  const std::vector<double> scores = own_content_scores(gray, db_.targets(), t, a.homography, {});
  const double own = scores[t];
  if (own < options_.lost_own_share * s.own_score || own < options_.min_own_content) return false;
  for (int other = 0; other < int(scores.size()); ++other)
    if (other != t && scores[other] > own + options_.replace_margin) return false;
  s.checked_inliers = a.inliers;
  return true;
}

void PageTracker::remember_clear_view(const cv::Mat& gray, int t) {
  State& s = states_[t];
  s.checked_inliers = s.inliers;
  s.own_score = std::max(s.own_score, own_content_score(gray, db_.targets()[t], s.h));
}

TargetStatus PageTracker::status_of(const Alignment& a) const {
  const bool poor = a.inliers < options_.limited_points || a.rms_px > options_.limited_rms_px;
  return poor ? TargetStatus::Limited : TargetStatus::Tracked;
}

void PageTracker::accept_alignment(int t, const Alignment& a, bool continues_follow) {
  State& s = states_[t];
  const cv::Size size = db_.targets()[t].image_size;
  cv::Matx33d h = a.homography;
  if (continues_follow) {
    // Small motions are mostly measurement noise: blend them in partly, so a still page
    // stands still, while real motion (larger shifts) passes through at once.
    const Corners old_c = project_corners(s.h, size), new_c = project_corners(h, size);
    const double shift = max_corner_shift(old_c, new_c);
    if (shift < options_.smooth_px) {
      const float alpha = float(std::max(0.2, shift / options_.smooth_px));
      Corners blended;
      for (int i = 0; i < 4; ++i) blended[i] = old_c[i] + alpha * (new_c[i] - old_c[i]);
      h = from_corners(blended, size);
    }
    s.previous_h = s.h;
    s.has_previous = true;
  } else {
    s.has_previous = false;
  }
  s.h = normalized(h);
  s.inliers = a.inliers;
  s.rms_px = a.rms_px;
}

Corners PageTracker::corners_of(int t) const { return project_corners(states_[t].h, db_.targets()[t].image_size); }

cv::Mat PageTracker::followed_area(cv::Size frame) const {
  cv::Mat mask(frame, CV_8U, cv::Scalar(0));
  for (int t = 0; t < int(states_.size()); ++t) {
    if (!followed(states_[t])) continue;
    const Corners c = corners_of(t);
    const std::vector<cv::Point> quad(c.begin(), c.end());
    cv::fillConvexPoly(mask, quad, cv::Scalar(255));
  }
  return mask;
}

cv::Mat PageTracker::search_mask(cv::Size frame) const {
  const bool any_followed = std::any_of(states_.begin(), states_.end(), [&](const State& s) { return followed(s); });
  if (!any_followed) return {};
  cv::Mat mask;
  cv::bitwise_not(followed_area(frame), mask);
  return mask;
}

void PageTracker::declare(const cv::Mat& gray, const Recognition& r) {
  // A target kept at its last pose cannot still lie where another one is now seen.
  const Corners found = project_corners(r.alignment.homography, db_.targets()[r.target].image_size);
  for (int t = 0; t < int(states_.size()); ++t)
    if (t != r.target && states_[t].status == TargetStatus::Extended && views_overlap(corners_of(t), found))
      states_[t] = State{};
  // The pose starts fresh instead of blending with a stale one.
  states_[r.target].own_score = 0;
  accept_alignment(r.target, r.alignment, false);
  states_[r.target].status = TargetStatus::Detected;
  remember_clear_view(gray, r.target);
  if (!follow_copies_[r.target])
    follow_copies_[r.target] = reduced_for_following(db_.targets()[r.target], kFollowCopyScale);
}

void PageTracker::found_again(const cv::Mat& gray, const Recognition& r) {
  // Still followed, at the pose found: taken as it is, not blended with the doubtful one.
  accept_alignment(r.target, r.alignment, false);
  states_[r.target].status = status_of(r.alignment);
  remember_clear_view(gray, r.target);
}

SearchRequest PageTracker::new_target_search(const cv::Mat& gray) const {
  SearchRequest search{SearchKind::new_targets, gray, std::vector<bool>(states_.size()), search_mask(gray.size()),
                       options_.recognition};
  for (size_t t = 0; t < states_.size(); ++t) search.skip[t] = followed(states_[t]);
  // A frame a page is followed through is not smeared past finding the others, and undoing
  // a smear costs a second round of searches on every search for them.
  if (std::find(search.skip.begin(), search.skip.end(), true) != search.skip.end()) search.options.min_smear_px = 0;
  return search;
}

void PageTracker::take_in(const cv::Mat& gray, const SearchResult& result) {
  if (result.kind == SearchKind::followed_areas) return settle_followed_areas(gray, result.found);
  for (const Recognition& r : result.found) declare(gray, r);
}

// What a search in the background found is where the target was in the frame searched; the
// camera may have moved since, so the target is aligned again in the newest frame, as a
// follow would align it from there.
bool PageTracker::bring_forward(const cv::Mat& gray, Recognition& found) const {
  const Target& target = db_.targets()[found.target];
  const cv::Matx33d then = found.alignment.homography;
  GuessedView view(gray, target, then);
  Alignment a = align_to_template(view, target);
  if (!keeps(a, found.target, gray.size())) {
    const Alignment again = align_on_second_chance(view, target, SecondChance::wide, 0);
    if (again.ok && again.inliers > a.inliers) a = again;
  }
  if (!keeps(a, found.target, gray.size())) return false;
  found.alignment = a;
  return true;
}

bool PageTracker::lies_on_followed(const Recognition& found) const {
  const Corners corners = project_corners(found.alignment.homography, db_.targets()[found.target].image_size);
  for (int t = 0; t < int(states_.size()); ++t)
    if (followed(states_[t]) && views_overlap(corners_of(t), corners)) return true;
  return false;
}

bool PageTracker::replaces(const cv::Mat& gray, const Recognition& found, int followed_target) const {
  const double found_score = own_content_score(gray, db_.targets()[found.target], found.alignment.homography);
  const double followed_score = own_content_score(gray, db_.targets()[followed_target], states_[followed_target].h);
  return found_score > followed_score + options_.replace_margin;
}

RecognizerOptions PageTracker::area_check_options(bool any_in_doubt) const {
  if (any_in_doubt) return options_.recognition;
  // Every check of a page followed well finds the other pages fitting it through their
  // shared layout; the second chances meant for blurred or covered views, spent on each
  // of them and on their rivals, took hundreds of milliseconds: a stall of the camera
  // view every few frames. A page put in a followed one's place shows as clearly as that
  // one did, so the routine check looks without them, and takes no page its template
  // cannot confirm; a follow in doubt still gets them.
  RecognizerOptions quick = options_.recognition;
  quick.soft_realignment = false;
  quick.wide_realignment = false;
  quick.place_by_features = false;
  quick.retry_features = 0;
  quick.min_smear_px = 0;
  return quick;
}

SearchRequest PageTracker::followed_area_search(const cv::Mat& gray, bool any_in_doubt) {
  // A page in doubt is searched for too: a jerk of the camera can leave its template
  // aligned at a wrong place through a few points of a layout that repeats.
  SearchRequest search{SearchKind::followed_areas, gray, std::vector<bool>(states_.size()), followed_area(gray.size()),
                       area_check_options(any_in_doubt)};
  for (size_t t = 0; t < states_.size(); ++t) {
    search.skip[t] = followed(states_[t]) && !states_[t].in_doubt;
    states_[t].in_doubt = false;
  }
  return search;
}

void PageTracker::settle_followed_areas(const cv::Mat& gray, const std::vector<Recognition>& found) {
  for (const Recognition& r : found) {
    if (followed(states_[r.target])) {
      if (r.alignment.inliers > states_[r.target].inliers) found_again(gray, r);
      continue;
    }
    const Corners found = project_corners(r.alignment.homography, db_.targets()[r.target].image_size);
    std::vector<int> under;
    bool all_replaced = true;
    for (int t = 0; t < int(states_.size()); ++t) {
      if (!followed(states_[t]) || !views_overlap(corners_of(t), found)) continue;
      under.push_back(t);
      all_replaced = all_replaced && replaces(gray, r, t);
    }
    // The followed page's template fits what is seen only through the shared layout:
    // the page is gone and the one found there is declared instead. Otherwise the find
    // is the doubtful one and is ignored.
    if (!all_replaced) continue;
    for (int t : under) states_[t] = State{};
    declare(gray, r);
  }
}

FrameResult PageTracker::report(cv::Size tracked, cv::Size given, const std::vector<TargetStatus>& before,
                                bool recognition_ran) const {
  const cv::Matx33d to_given = resize_mapping(tracked, given);
  FrameResult out;
  out.recognition_ran = recognition_ran;
  for (int t = 0; t < int(states_.size()); ++t) {
    const State& s = states_[t];
    const Target& target = db_.targets()[t];
    if (s.status != before[t]) out.changes.push_back({target.name, before[t], s.status});
    if (s.status == TargetStatus::NoPose) continue;
    TargetResult r;
    r.name = target.name;
    r.status = s.status;
    r.homography = to_given * s.h;
    r.homography *= 1.0 / r.homography(2, 2);
    r.corners = project_corners(r.homography, target.image_size);
    r.pose = estimate_pose(r.corners, target.image_size, given, options_.recognition.hfov_deg, options_.target_width_m);
    r.inliers = s.inliers;
    r.rms_px = s.rms_px * std::sqrt(to_given(0, 0) * to_given(1, 1));
    out.targets.push_back(r);
  }
  // The pages lost come first: told in turn, the last page found is the one in view.
  std::stable_partition(out.changes.begin(), out.changes.end(), [](const StatusChange& c) {
    return c.current != TargetStatus::Detected && c.current != TargetStatus::Tracked;
  });
  return out;
}

}  // namespace fa::tracker
