#include "platform/tracker/own_content.hpp"

#include "platform/tracker/local_contrast.hpp"

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <limits>

namespace fa::tracker {
namespace {

// Coarse enough that a pose a pixel or two off still lines up, fine enough for drawings,
// titles and the shape of text blocks. Every target is compared at this one size.
const cv::Size kContentSize(200, 142);

cv::Mat centred(const cv::Mat& normalized) {
  cv::Mat f;
  normalized.convertTo(f, CV_32F, 1.0, -128.0);
  return f;
}

// The target's own content: its content less the common layout, into `own`. The same
// numbers as if they had been kept as floats, since a byte converts to a float exactly.
const cv::Mat& own_of(const Target& target, cv::Mat& own) {
  target.content.convertTo(own, CV_32F);
  own -= target.common_layout;
  return own;
}

// The view warped at twice the size and halved, so text does not alias into false detail.
cv::Mat view_content(const cv::Mat& frame_gray, const Target& target, const cv::Matx33d& h, cv::Mat& shown) {
  const cv::Size twice(2 * kContentSize.width, 2 * kContentSize.height);
  const cv::Matx33d to_image(double(target.image_size.width) / twice.width, 0, 0, 0,
                             double(target.image_size.height) / twice.height, 0, 0, 0, 1);
  cv::Mat warped, half;
  cv::warpPerspective(frame_gray, warped, h * to_image, twice, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                      cv::BORDER_CONSTANT, cv::Scalar(0));
  cv::pyrDown(warped, half, kContentSize);
  // Pixels half blended with the black outside the frame are left out too.
  cv::erode(half > 0, shown, cv::Mat());
  half.setTo(0, shown == 0);
  return centred(normalize_local_contrast(half));
}

// The view of `target` through `h` with the common layout taken from it, zero outside the
// part that shows and is marked in `where` (empty: all of it); `inside` is 1 there, else 0.
cv::Mat view_own_content(const cv::Mat& frame_gray, const Target& target, const cv::Matx33d& h, const cv::Mat& where,
                         cv::Mat& inside) {
  cv::Mat shown;
  cv::Mat view = view_content(frame_gray, target, h, shown) - target.common_layout;
  if (!where.empty()) {
    cv::Mat marked;
    cv::resize(where, marked, kContentSize, 0, 0, cv::INTER_NEAREST);
    shown.setTo(0, marked == 0);
  }
  view.setTo(0, shown == 0);
  cv::Mat(shown != 0).convertTo(inside, CV_32F, 1.0 / 255);
  return view;
}

// Correlation over `inside` of a view (already zero outside it) and a target's own content.
// `squared` is room for own's squares, kept from one call to the next by a caller that
// scores many targets.
double correlation(const cv::Mat& view, double view_energy, const cv::Mat& own, const cv::Mat& inside,
                   cv::Mat& squared) {
  cv::multiply(own, own, squared);
  const double energy = std::sqrt(view_energy * squared.dot(inside));
  return energy > 1e-6 ? view.dot(own) / energy : 0.0;
}

}  // namespace

// Whole numbers from -128 to 127, kept as signed bytes (a quarter of the memory of floats,
// which matters with a thousand targets).
cv::Mat content_of_template(const cv::Mat& template_gray) {
  if (template_gray.empty()) return cv::Mat::zeros(kContentSize, CV_8S);
  cv::Mat small, content;
  cv::resize(template_gray, small, kContentSize, 0, 0, cv::INTER_AREA);
  normalize_local_contrast(small).convertTo(content, CV_8S, 1.0, -128.0);
  return content;
}

cv::Size content_size() { return kContentSize; }

void prepare_own_content(std::vector<Target>& targets) {
  if (targets.empty()) return;
  cv::parallel_for_(cv::Range(0, int(targets.size())), [&](const cv::Range& range) {
    for (int i = range.start; i < range.end; ++i) {
      Target& t = targets[i];
      if (t.content.type() != CV_8S || t.content.size() != kContentSize)
        t.content = content_of_template(t.template_gray);
    }
  });
  // Summed in the targets' order, so the layout is the same however the work was shared.
  cv::Mat layout = cv::Mat::zeros(kContentSize, CV_32F), content;
  for (const Target& t : targets) {
    t.content.convertTo(content, CV_32F);
    layout += content;
  }
  layout /= double(targets.size());
  for (Target& t : targets) t.common_layout = layout;
}

double own_content_score(const cv::Mat& frame_gray, const Target& target, const cv::Matx33d& h) {
  if (target.content.empty()) return 0;
  cv::Mat inside, own, squared;
  const cv::Mat view = view_own_content(frame_gray, target, h, {}, inside);
  return correlation(view, view.dot(view), own_of(target, own), inside, squared);
}

std::vector<double> own_content_scores(const cv::Mat& frame_gray, const std::vector<Target>& targets, int target,
                                       const cv::Matx33d& h, const cv::Mat& where) {
  std::vector<double> scores(targets.size(), std::numeric_limits<double>::lowest());
  if (targets[target].content.empty()) return scores;
  cv::Mat inside, own, squared;
  const cv::Mat view = view_own_content(frame_gray, targets[target], h, where, inside);
  const double view_energy = view.dot(view);
  if (view_energy <= 1e-6) return scores;
  for (size_t t = 0; t < targets.size(); ++t)
    if (targets[t].content.size() == view.size())
      scores[t] = correlation(view, view_energy, own_of(targets[t], own), inside, squared);
  return scores;
}

}  // namespace fa::tracker
