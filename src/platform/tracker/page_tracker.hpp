#pragma once
// The page tracker: finds pages in camera frames, follows them, and reports their status and corners.

#include "platform/tracker/background_search.hpp"
#include "platform/tracker/page_geometry.hpp"
#include "platform/tracker/recognizer.hpp"
#include "platform/tracker/target_database.hpp"
#include "platform/tracker/target_status.hpp"

#include <opencv2/core.hpp>

#include <optional>
#include <string>
#include <vector>

namespace fa::tracker {

// How the tracker searches for pages and follows them, frame to frame. Every setting in
// pixels is one of a frame of at most `max_frame`. The measurements that chose the values
// are in the README ("The tracker's settings").
struct TrackerOptions {
  double target_width_m = 0.42;  // printed width of a target, in metres, for the pose; > 0
  double extended_s = 0.5;       // seconds a lost target keeps its last pose (extended); >= 0
  // While some target is followed, the rest of the frame is searched for new targets only
  // every this many frames (>= 1); with none followed, every frame is searched.
  int recognition_interval = 10;
  // The followed pages' areas are searched for other targets half-way between those
  // searches, and at once when a follow keeps fewer than this share (0 to 1) of the last
  // frame's agreeing points: another page can take a followed page's place and still fit
  // its template through the layout they share.
  double doubt_share = 0.5;
  // A target found there replaces the followed one when its own content (0 to 1, see
  // own_content.hpp) shows by this much more than the followed one's.
  double replace_margin = 0.1;
  // A follow that keeps fewer than `recheck_share` (0 to 1) of the agreeing points of the
  // frame before, or of the last frame its page was seen clearly, or a page found through
  // fewer than `recheck_points` points, is checked against the page's own content (0 to 1,
  // see own_content.hpp): the page is lost in that frame when the view shows less than
  // `lost_own_share` (0 to 1) of the own content the page showed when found, or less than
  // `min_own_content`, or another page's more clearly.
  double recheck_share = 0.75;
  int recheck_points = 36;
  double lost_own_share = 0.4;
  double min_own_content = 0.15;
  int min_track_points = 10;      // a follow needs this many agreeing template points ...
  double min_track_share = 0.08;  // ... and this share (0 to 1) of the template points in the frame
  int limited_points = 18;        // fewer agreeing points than this: the status is limited
  double limited_rms_px = 3.0;    // so is a larger mean alignment error, in pixels
  double smooth_px = 1.5;         // corner motions below this many pixels are smoothed (0: none)
  // Larger frames are tracked shrunk, in proportion, to fit within this size turned their
  // way (a portrait frame within 480 x 640); results are reported in the frame's own pixels.
  // 0 by 0: frames are tracked at their own size.
  cv::Size max_frame{640, 480};
  RecognizerOptions recognition;  // the searches; their field of view is the poses' too
  // Searches run on a worker thread, one at a time, and what one finds is aligned again in
  // the newest frame before it is declared; the frame in hand never waits for a search.
  // Off, every search runs within the frame it is due in, so the same frames always give
  // the same results (videos, images, scripts and tests).
  bool background_search = false;
};

struct TargetResult {
  std::string name;
  TargetStatus status = TargetStatus::NoPose;
  Corners corners;         // frame pixels: top-left, top-right, bottom-right, bottom-left
  cv::Matx33d homography;  // target image pixels -> frame pixels
  Pose pose;
  int inliers = 0;
  double rms_px = 0;
};

struct StatusChange {
  std::string name;
  TargetStatus previous = TargetStatus::NoPose;
  TargetStatus current = TargetStatus::NoPose;
};

struct FrameResult {
  std::vector<TargetResult> targets;  // every target whose status is not no-pose
  std::vector<StatusChange> changes;  // only the targets whose status changed this frame
  // A search ran in this frame (or, searching in the background, what one found was taken in).
  bool recognition_ran = false;
};

// Recognises targets in grayscale frames and follows them frame to frame. A target is
// declared only after its view has been checked geometrically and against its template.
class PageTracker {
 public:
  PageTracker(const TargetDatabase& db, TrackerOptions options = {});

  FrameResult process(const cv::Mat& gray, double timestamp_s);

  // Forgets every target (all go back to no-pose without reporting a change), and what a
  // search in the background would still find.
  void reset();

  // Searching in the background: blocks until the search in flight is done, so that the
  // next frame takes in what it found.
  void wait_for_search() const { search_.wait(); }

 private:
  struct State {
    TargetStatus status = TargetStatus::NoPose;
    cv::Matx33d h, previous_h;
    bool has_previous = false;
    double lost_at = 0;
    int inliers = 0;
    double rms_px = 0;
    bool in_doubt = false;  // the last follow lost many of its agreeing points at once
    // The last frame the page's own content was seen in clearly: its agreeing points then,
    // and how clearly (the best seen since).
    int checked_inliers = 0;
    double own_score = 0;
  };

  bool followed(const State& s) const;
  void follow(const cv::Mat& gray, int t, double now);
  void lose(int t, double now);
  bool still_shows(const cv::Mat& gray, int t, const Alignment& a);
  void remember_clear_view(const cv::Mat& gray, int t);
  Alignment follow_alignment(const cv::Mat& gray, int t) const;
  // Whether the target is still followed with this alignment, and whether it holds as
  // well as before (no search farther is needed).
  bool keeps(const Alignment& a, int t, cv::Size frame) const;
  bool holds(const Alignment& a, int t, cv::Size frame) const;
  // `continues_follow`: the pose follows on from the last one (small motions are blended
  // in); otherwise it starts fresh.
  void accept_alignment(int t, const Alignment& a, bool continues_follow);
  bool search_now(const cv::Mat& gray, bool lost_one);
  bool search_in_background(const cv::Mat& gray, bool lost_one);
  SearchRequest new_target_search(const cv::Mat& gray) const;
  SearchRequest followed_area_search(const cv::Mat& gray, bool any_in_doubt);
  RecognizerOptions area_check_options(bool any_in_doubt) const;
  void take_in(const cv::Mat& gray, const SearchResult& result);
  bool bring_forward(const cv::Mat& gray, Recognition& found) const;
  bool lies_on_followed(const Recognition& found) const;
  void settle_followed_areas(const cv::Mat& gray, const std::vector<Recognition>& found);
  bool any_followed() const;
  bool any_in_doubt() const;
  bool replaces(const cv::Mat& gray, const Recognition& found, int followed_target) const;
  void declare(const cv::Mat& gray, const Recognition& r);
  void found_again(const cv::Mat& gray, const Recognition& r);
  TargetStatus status_of(const Alignment& followed) const;  // tracked, or limited when the pose is poor
  Corners corners_of(int t) const;
  cv::Mat search_mask(cv::Size frame) const;
  cv::Mat followed_area(cv::Size frame) const;
  // Poses found in the frame `tracked`, reported in the pixels of the frame `given`.
  FrameResult report(cv::Size tracked, cv::Size given, const std::vector<TargetStatus>& before,
                     bool recognition_ran) const;

  const TargetDatabase& db_;
  TrackerOptions options_;
  std::vector<State> states_;
  // Per target, once it has been seen: its template at a smaller size, through which it is
  // followed at about two thirds of the cost while it moves as the last frames foretold.
  std::vector<std::optional<Target>> follow_copies_;
  int frames_since_recognition_ = 0;
  bool areas_checked_ = false;    // since the last search for new targets (in the background)
  BackgroundSearch search_{db_};  // last: waits for its search before the rest goes
};

}  // namespace fa::tracker
