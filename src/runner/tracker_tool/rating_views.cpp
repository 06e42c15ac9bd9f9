/*
 * Measures how well the tracker does on one target by rendering synthetic camera views of its
 * picture and playing them through it. gather_evidence draws the list of views from a seeded
 * generator, plays them in parallel with a new tracker for each, then tallies the outcomes by kind
 * and adds figures from the database. The true homography of a view is known from its rendering,
 * so a result is judged by where it puts the page as well as by its name.
 */
#include "runner/tracker_tool/rating_views.hpp"

#include "make_pages/view_synthesis.hpp"
#include "platform/tracker/page_tracker.hpp"
#include "platform/tracker/target_likeness.hpp"

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <map>
#include <set>

namespace fa::tracker {

// make_view picks its settings by comparing these names, so a renamed entry without a matching
// test there would quietly produce ordinary views.
const char* const kRatingKinds[5] = {"size", "tilt", "blur", "light", "covered"};

namespace {

const cv::Size kFrame{640, 480};
// A view counts as found at its place when the inner half of the page (whose corners lie
// in the frame, unlike the page's own in a close or steep view) is placed this well.
constexpr double kPlacedPx = 8;
const cv::Point2d kMotionPx{3, 1.5};  // camera motion between frames of a view

struct RatingView {
  int kind = 0;
  pages::ViewSpec view;
  pages::Degradation spoil;
  int background = 0;
};

struct ViewOutcome {
  bool found = false, followed = false;
  std::set<std::string> mistaken_for;
};

// Whether the four corners of the picture land in front of the camera. A third coordinate of zero
// or less gives no usable frame position, so make_view lowers the tilt one degree at a time until
// this holds or the tilt reaches 0.
bool in_front(const pages::ViewSpec& view, cv::Size image) {
  const cv::Matx33d h = pages::view_homography(image, kFrame, view);
  for (auto [x, y] : {std::pair{0, 0}, {image.width, 0}, {image.width, image.height}, {0, image.height}})
    if ((h * cv::Vec3d(x, y, 1))[2] <= 0) return false;
  return true;
}

// A view from the evaluation's ranges, made hard in the way its kind says.
RatingView make_view(int kind, cv::RNG& rng, cv::Size image) {
  RatingView v;
  v.kind = kind;
  // The ordinary values are drawn for each kind, and the kind's own test below then replaces some
  // of them. One generator serves the whole list, so adding or reordering a draw changes the views
  // that follow.
  v.view.coverage = rng.uniform(0.3, 0.6);
  v.view.tilt_deg = rng.uniform(0.0, 30.0);
  v.view.tilt_axis_deg = rng.uniform(0.0, 360.0);
  v.view.roll_deg = rng.uniform(0.0, 360.0);
  v.spoil = pages::random_degradation(rng);
  v.background = rng.uniform(0, 1 << 20);
  const std::string name = kRatingKinds[kind];
  if (name == "size") v.view.coverage = rng.uniform(0.15, 0.3);
  if (name == "tilt") v.view.tilt_deg = rng.uniform(45.0, 60.0), v.view.coverage = std::min(v.view.coverage, 0.4);
  // The integer form of uniform leaves out its upper end, so (5, 11) gives 5 to 10 pixels.
  if (name == "blur") v.spoil.blur_px = rng.uniform(5, 11), v.spoil.blur_angle_deg = rng.uniform(0.0, 180.0);
  if (name == "light") v.spoil.gamma = rng.uniform(0, 2) ? rng.uniform(0.5, 0.7) : rng.uniform(1.5, 2.0);
  if (name == "covered") v.spoil.occlusion = rng.uniform(0.25, 0.5);
  // The share of the frame's side that the page leaves free: coverage 0.36 has a side of 0.6,
  // leaving 0.4, so the x offset stays within 0.2 * 640 = 128 pixels either way.
  const double room = std::max(0.0, 1.0 - std::sqrt(v.view.coverage));
  v.view.offset = {rng.uniform(-0.5, 0.5) * room * kFrame.width, rng.uniform(-0.5, 0.5) * room * kFrame.height};
  while (v.view.tilt_deg > 0 && !in_front(v.view, image)) v.view.tilt_deg = std::max(0.0, v.view.tilt_deg - 1);
  return v;
}

std::vector<RatingView> rating_views(const RatingViewOptions& o, cv::Size image) {
  cv::RNG rng(0x7a7e0u + unsigned(o.seed));
  std::vector<RatingView> views;
  for (int kind = 0; kind < 5; ++kind)
    for (int i = 0; i < o.views_per_kind; ++i) views.push_back(make_view(kind, rng, image));
  return views;
}

cv::Mat first_frame(const RatingView& v, const cv::Mat& image, const cv::Matx33d& h) {
  cv::Mat frame = pages::render_view(image, h, pages::clutter_background(v.background, kFrame));
  if (v.spoil.occlusion > 0) pages::cover_page(frame, h, image.size(), v.spoil.occlusion, v.background);
  return pages::spoil_view(frame, v.spoil, v.background);
}

double placement_error(const cv::Matx33d& found, const cv::Matx33d& truth, cv::Size image) {
  double sum = 0;
  for (auto [u, v] : {std::pair{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}}) {
    const cv::Vec3d p(u * image.width, v * image.height, 1), a = found * p, b = truth * p;
    sum += std::hypot(a[0] / a[2] - b[0] / b[2], a[1] / a[2] - b[1] / b[2]);
  }
  return sum / 4;
}

// Whether the frame's result shows target `t` through `truth`; other targets reported are noted.
bool shows(const FrameResult& r, const TargetDatabase& db, int t, const cv::Matx33d& truth, ViewOutcome& out) {
  bool right = false;
  for (const TargetResult& found : r.targets) {
    if (found.status == TargetStatus::Extended) continue;
    if (found.name != db.targets()[t].name)
      out.mistaken_for.insert(found.name);
    else if (placement_error(found.homography, truth, db.targets()[t].image_size) <= kPlacedPx)
      right = true;
  }
  return right;
}

ViewOutcome play_view(const TargetDatabase& db, int t, const cv::Mat& image, const RatingView& v,
                      const RatingViewOptions& o) {
  const cv::Matx33d h = pages::view_homography(image.size(), kFrame, v.view);
  const cv::Mat first = first_frame(v, image, h);
  PageTracker tracker(db);
  ViewOutcome out;
  out.found = shows(tracker.process(first, 0), db, t, h, out);
  if (!out.found) return out;
  int kept = 0;
  for (int f = 1; f <= o.follow_frames; ++f) {
    // Each shift starts from the first frame, so resampling blur does not build up. Frame 6 lies
    // 18 by 9 pixels away, and the truth is moved by the same amount.
    const cv::Point2d shift = kMotionPx * f;
    cv::Mat moved;
    cv::warpAffine(first, moved, cv::Matx23d(1, 0, shift.x, 0, 1, shift.y), first.size(), cv::INTER_LINEAR,
                   cv::BORDER_REPLICATE);
    const cv::Matx33d moved_h = cv::Matx33d(1, 0, shift.x, 0, 1, shift.y, 0, 0, 1) * h;
    kept += shows(tracker.process(moved, f / 30.0), db, t, moved_h, out);
  }
  // One frame lost among them is soon found again; more is a page that flickers.
  out.followed = kept >= o.follow_frames - 1;
  return out;
}

void tally_views(const std::vector<RatingView>& views, const std::vector<ViewOutcome>& outcomes, RatingEvidence& e) {
  // Filled in the order of kRatingKinds, because a view refers to its tally by that index.
  for (const char* kind : kRatingKinds) e.kinds.push_back({kind});
  std::map<std::string, int> mistaken;
  for (size_t i = 0; i < views.size(); ++i) {
    ViewKindTally& k = e.kinds[views[i].kind];
    ++k.views;
    k.found += outcomes[i].found;
    k.followed += outcomes[i].followed;
    // The names come from a set, so a look-alike counts once per view however many frames show it.
    for (const auto& name : outcomes[i].mistaken_for) ++mistaken[name];
  }
  for (const auto& [name, n] : mistaken) e.mistaken_for.push_back({name, n});
}

}  // namespace

// `image` must have the size the database holds for target `t`, since the true placement is
// computed from one and checked with the other.
RatingEvidence gather_evidence(const TargetDatabase& db, int t, const cv::Mat& image, const RatingViewOptions& o) {
  const auto views = rating_views(o, image.size());
  std::vector<ViewOutcome> outcomes(views.size());
  cv::parallel_for_(cv::Range(0, int(views.size())), [&](const cv::Range& r) {
    // Each index writes its own slot and the views were drawn beforehand, so the threads need no
    // lock and their order does not matter.
    for (int i = r.start; i < r.end; ++i) outcomes[i] = play_view(db, t, image, views[i], o);
  });
  RatingEvidence e;
  tally_views(views, outcomes, e);
  const Target& target = db.targets()[t];
  e.features = int(target.keypoints.size());
  e.spread = feature_spread(target.keypoints, target.image_size);
  e.repeated = repeated_share(db, t);
  for (const Likeness& l : likeness_to_others(db, t)) e.alike.push_back({db.targets()[l.other].name, l.share});
  return e;
}

}  // namespace fa::tracker
