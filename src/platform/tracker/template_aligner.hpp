#pragma once
// Aligns a target's template with a frame from a guessed view, to confirm and refine a pose.

#include "platform/tracker/target.hpp"

#include <opencv2/core.hpp>

#include <vector>

namespace fa::tracker {

struct Alignment {
  bool ok = false;
  cv::Matx33d homography;  // target image pixels -> frame pixels
  int inliers = 0;         // track points that agree with the homography
  int visible = 0;         // track points whose guessed place lies inside the frame
  double rms_px = 0;       // reprojection error of the inliers, in frame pixels (approximate)
  // Where on the page the agreeing points lie, as shares of its width and height (0..1).
  std::vector<cv::Point2f> agreeing;
};

enum class TemplateCopy { sharp, softened };
enum class Reach { full, near, wide };
// How an alignment fits the homography its followed points agree on. `screened`: the
// cheaper robust fit first tells whether enough of them could agree at all, and a view
// where too few do is given up without the exact fit. Recognition aligns many hopeless
// views (wrong pages, rivals, frames with no page), which then cost far less; a view with
// enough agreeing points gets the same exact fit either way. Following a page keeps the
// exact fit alone (`exact`), whose results the cheaper one could change.
enum class Fit { exact, screened };

// The frame seen from a guessed pose of a target, in its template's pixels: what every
// alignment from that guess follows the template's points into. Warping the frame and
// normalising the warp cost most of an alignment, and alignments often start from one
// guess (a follow's near search, then a full one, then a wide one; a view's second chances;
// the rival pages, whose templates share the size), so each is made on first use and kept.
// It refers to the frame, which must outlive it.
class GuessedView {
 public:
  GuessedView(const cv::Mat& frame_gray, const Target& target, const cv::Matx33d& guess, Fit fit = Fit::exact);
  GuessedView(cv::Mat&& frame_gray, const Target& target, const cv::Matx33d& guess, Fit fit = Fit::exact) = delete;

  // Whether `target` sees the frame through this view: its image and template have the
  // sizes this view was made for.
  bool fits(const Target& target) const;
  const cv::Mat& frame() const { return frame_; }
  const cv::Matx33d& to_template() const { return to_template_; }  // image pixels -> template pixels
  const cv::Matx33d& template_to_frame() const { return template_to_frame_; }
  Fit fit() const { return fit_; }  // of every alignment through this view and from its results
  // The frame warped into the template; from the frame halved when the page spans two or
  // more frame pixels per template pixel, so that its fine print does not alias.
  const cv::Mat& warped();
  const cv::Mat& normalized();  // the warp with its local contrast normalised

 private:
  const cv::Mat& frame_;
  cv::Matx33d to_template_, template_to_frame_;
  cv::Size image_size_, template_size_;
  Fit fit_;
  cv::Mat warped_, normalized_;
};

// Refines a guessed homography by warping the frame into the target's template and
// following the template's track points into that warp. It is at once the frame-to-frame
// tracker (the guess is the last pose) and the check that the view really shows this
// target: another page, or a wrong guess, leaves few points that agree.
// `copy` softened aligns with the target's softened template, for views smeared by motion.
// `reach` near searches only the two finest pyramid levels, with a smaller window: a fifth
// as far from the guess and under half the cost of following the points, enough for a
// guess made from the last frames' motion. `reach` wide searches, with the sharp template
// whatever `copy`, through pyramids whose every level is normalised on its own, so that
// their coarse levels show the page's larger structure: it follows points several windows
// away, but fewer of them land exactly (another alignment from its pose gathers them), and
// it costs about twice as much (the template's pyramid is built for it each time, so
// targets keep no third one).
Alignment align_to_template(GuessedView& view, const Target& target, TemplateCopy copy = TemplateCopy::sharp,
                            Reach reach = Reach::full);
Alignment align_to_template(const cv::Mat& frame_gray, const Target& target, const cv::Matx33d& guess,
                            TemplateCopy copy = TemplateCopy::sharp, Reach reach = Reach::full, Fit fit = Fit::exact);

// Aligns from the view's guess, then again from each refined pose while more points agree
// (at most `max_realignments` times more): a rough guess, right near the points it came
// from and far off at the other end of the page, pulls in more points each time.
Alignment align_repeatedly(GuessedView& view, const Target& target, TemplateCopy copy, int max_realignments);

// A second chance for a view that failed its checks, from the same guess: by way of the
// softened template (a view smeared by motion), or by a wide search (a guess far off in
// places); then repeatedly with the sharp template from the pose found, so that the agreeing
// points are counted as for any other view.
enum class SecondChance { none, softened, wide };
Alignment align_on_second_chance(GuessedView& view, const Target& target, SecondChance chance, int max_realignments);

}  // namespace fa::tracker
