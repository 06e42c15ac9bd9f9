#include "platform/tracker/template_aligner.hpp"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include "platform/tracker/homography_consensus.hpp"
#include "platform/tracker/local_contrast.hpp"
#include "platform/tracker/page_geometry.hpp"

#include <cmath>

namespace fa::tracker {
namespace {

constexpr int kPyramidLevels = 3;  // above the full-size level
constexpr int kNearPyramidLevels = 1;
const cv::Size kWindow(15, 15);
// The near search starts from the last frames' motion, a few pixels from the pose: a
// smaller window follows the points there at three quarters of the cost. (11 pixels was
// too small: a page followed steadily lost points and was reported limited for a frame.)
const cv::Size kNearWindow(13, 13);
// Pixels of a template kTemplateWidth wide; a smaller copy of it allows as much of the page.
constexpr double kMaxPointError = 2.0;
constexpr int kMinInliers = 8;
// Frame pixels per template pixel (on average over the page) from which the frame is warped
// halved.
constexpr double kHalvedFrameFrom = 2.0;

bool inside(const cv::Matx33d& h, cv::Point2f p, cv::Size frame) {
  cv::Vec3d q = h * cv::Vec3d(p.x, p.y, 1.0);
  if (q[2] <= 0) return false;
  double x = q[0] / q[2], y = q[1] / q[2];
  return x >= 2 && y >= 2 && x < frame.width - 2 && y < frame.height - 2;
}

// Frame pixels per template pixel near the template's centre, to express errors in frame pixels.
double frame_pixels_per_template_pixel(const cv::Matx33d& h, cv::Size templ) {
  cv::Point2d c(templ.width * 0.5, templ.height * 0.5);
  auto map = [&](double x, double y) {
    cv::Vec3d q = h * cv::Vec3d(x, y, 1.0);
    return cv::Point2d(q[0] / q[2], q[1] / q[2]);
  };
  cv::Point2d a = map(c.x, c.y), b = map(c.x + 1, c.y), d = map(c.x, c.y + 1);
  return std::sqrt(std::hypot(b.x - a.x, b.y - a.y) * std::hypot(d.x - a.x, d.y - a.y));
}

// Follows the template's points from `templ` into `view` (images or pyramids), starting
// where they are.
void follow_points(cv::InputArray templ, cv::InputArray view, cv::Size window, int levels,
                   const std::vector<cv::Point2f>& from, std::vector<cv::Point2f>& to, std::vector<uchar>& found) {
  std::vector<float> error;
  cv::calcOpticalFlowPyrLK(templ, view, from, to, found, error, window, levels,
                           cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 10, 0.03),
                           cv::OPTFLOW_USE_INITIAL_FLOW);
}

// The homography most followed points agree on within `max_error`, and which agree: the
// consensus fit (OpenCV's RANSAC, with samples that cost a fraction). Screened, the still
// cheaper estimator tells a view whose followed points are mostly off first, and it keeps
// that fit, which it fails with (see Fit).
cv::Mat robust_correction(const std::vector<cv::Point2f>& src, const std::vector<cv::Point2f>& dst, double max_error,
                          Fit fit, std::vector<uchar>& inlier_mask) {
  if (fit == Fit::screened) {
    cv::Mat drawn = cv::findHomography(src, dst, cv::RHO, max_error, inlier_mask, 500, 0.995);
    if (drawn.empty() || cv::countNonZero(inlier_mask) < kMinInliers) return drawn;
  }
  return fit_homography_by_consensus(src, dst, max_error, 500, 0.995, inlier_mask);
}

}  // namespace

GuessedView::GuessedView(const cv::Mat& frame_gray, const Target& target, const cv::Matx33d& guess, Fit fit)
    : frame_(frame_gray),
      to_template_(resize_mapping(target.image_size, target.template_gray.size())),
      template_to_frame_(guess * to_template_.inv()),
      image_size_(target.image_size),
      template_size_(target.template_gray.size()),
      fit_(fit) {}

bool GuessedView::fits(const Target& target) const {
  return target.image_size == image_size_ && target.template_gray.size() == template_size_;
}

const cv::Mat& GuessedView::warped() {
  if (!warped_.empty()) return warped_;
  const Corners seen = project_corners(template_to_frame_, template_size_);
  const double frame_area = std::abs(cv::contourArea(std::vector<cv::Point2f>(seen.begin(), seen.end())));
  const bool halved =
      frame_area >= kHalvedFrameFrom * kHalvedFrameFrom * template_size_.area() && frame_.cols >= 2 && frame_.rows >= 2;
  if (!halved) {
    cv::warpPerspective(frame_, warped_, template_to_frame_, template_size_, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_CONSTANT, cv::Scalar(0));
    return warped_;
  }
  // A page this large in the frame has more detail than the template: warped straight into
  // it, the fine print aliases, and the points then shake from frame to frame as the
  // frame's noise changes. The frame averaged down to half its size has none of that detail.
  cv::Mat half;
  cv::resize(frame_, half, cv::Size(frame_.cols / 2, frame_.rows / 2), 0, 0, cv::INTER_AREA);
  cv::warpPerspective(half, warped_, resize_mapping(frame_.size(), half.size()) * template_to_frame_, template_size_,
                      cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_CONSTANT, cv::Scalar(0));
  return warped_;
}

const cv::Mat& GuessedView::normalized() {
  if (normalized_.empty()) normalized_ = normalize_local_contrast(warped());
  return normalized_;
}

Alignment align_to_template(const cv::Mat& frame_gray, const Target& target, const cv::Matx33d& guess,
                            TemplateCopy copy, Reach reach, Fit fit) {
  GuessedView view(frame_gray, target, guess, fit);
  return align_to_template(view, target, copy, reach);
}

Alignment align_to_template(GuessedView& view, const Target& target, TemplateCopy copy, Reach reach) {
  CV_Assert(view.fits(target));
  Alignment result;
  const cv::Matx33d& template_to_frame = view.template_to_frame();
  const cv::Size templ_size = target.template_gray.size();

  std::vector<cv::Point2f> from;
  for (const auto& p : target.track_points)
    if (inside(template_to_frame, p, view.frame().size())) from.push_back(p);
  result.visible = int(from.size());
  if (result.visible < kMinInliers) return result;

  std::vector<cv::Point2f> to = from;
  std::vector<uchar> found;
  const int levels = reach == Reach::near ? kNearPyramidLevels : kPyramidLevels;
  if (reach == Reach::wide) {
    follow_points(normalized_pyramid(target.template_gray, levels, kWindow, true),
                  normalized_pyramid(view.warped(), levels, kWindow, false), kWindow, levels, from, to, found);
  } else {
    const auto pyramids = template_pyramids(target);
    const auto& pyramid = copy == TemplateCopy::softened ? pyramids->soft : pyramids->sharp;
    follow_points(pyramid, view.normalized(), reach == Reach::near ? kNearWindow : kWindow, levels, from, to, found);
  }
  std::vector<cv::Point2f> src, dst;
  for (size_t i = 0; i < from.size(); ++i)
    if (found[i]) {
      src.push_back(from[i]);
      dst.push_back(to[i]);
    }
  if (int(src.size()) < kMinInliers) return result;

  std::vector<uchar> inlier_mask;
  const double max_error = kMaxPointError * templ_size.width / kTemplateWidth;
  const cv::Mat correction = robust_correction(src, dst, max_error, view.fit(), inlier_mask);
  if (correction.empty()) return result;
  const cv::Matx33d c(correction);

  double squared = 0;
  for (size_t i = 0; i < src.size(); ++i) {
    if (!inlier_mask[i]) continue;
    cv::Vec3d q = c * cv::Vec3d(src[i].x, src[i].y, 1.0);
    squared += std::pow(q[0] / q[2] - dst[i].x, 2) + std::pow(q[1] / q[2] - dst[i].y, 2);
    ++result.inliers;
    result.agreeing.emplace_back(src[i].x / templ_size.width, src[i].y / templ_size.height);
  }
  if (result.inliers < kMinInliers) return result;
  const cv::Matx33d refined_template_to_frame = template_to_frame * c;
  result.rms_px =
      std::sqrt(squared / result.inliers) * frame_pixels_per_template_pixel(refined_template_to_frame, templ_size);
  result.homography = refined_template_to_frame * view.to_template();
  result.homography *= 1.0 / result.homography(2, 2);
  result.ok = true;
  return result;
}

Alignment align_repeatedly(GuessedView& view, const Target& target, TemplateCopy copy, int max_realignments) {
  Alignment a = align_to_template(view, target, copy);
  for (int k = 0; k < max_realignments && a.ok; ++k) {
    Alignment again = align_to_template(view.frame(), target, a.homography, copy, Reach::full, view.fit());
    if (!again.ok || again.inliers < a.inliers) break;
    const bool more = again.inliers > a.inliers;
    a = again;
    if (!more && k > 0) break;
  }
  return a;
}

Alignment align_on_second_chance(GuessedView& view, const Target& target, SecondChance chance, int max_realignments) {
  CV_Assert(chance != SecondChance::none);
  const Alignment found = chance == SecondChance::softened
                              ? align_repeatedly(view, target, TemplateCopy::softened, max_realignments)
                              : align_to_template(view, target, TemplateCopy::sharp, Reach::wide);
  if (!found.ok) return found;
  GuessedView from_found(view.frame(), target, found.homography, view.fit());
  return align_repeatedly(from_found, target, TemplateCopy::sharp, max_realignments);
}

}  // namespace fa::tracker
