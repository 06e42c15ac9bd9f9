#include "platform/tracker/local_contrast.hpp"

#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

namespace fa::tracker {
namespace {

constexpr int kNeighbourhood = 8;  // pixels at half resolution (16 at full)
// Contrast below this (grey levels) is noise on blank paper, not texture: it is not
// stretched to full scale.
constexpr float kContrastFloor = 12.0f;
constexpr float kGain = 48.0f;

}  // namespace

cv::Mat normalize_local_contrast(const cv::Mat& gray) {
  CV_Assert(gray.type() == CV_8UC1);
  // A page followed in full warps with no black in it; black anywhere else is the part
  // outside the frame. (No black in the image leaves none in its smoothed half either.)
  const bool has_black = cv::countNonZero(gray) < int(gray.total());
  // Sensor noise and compression blocks are smoothed away first.
  cv::Mat smooth;
  cv::GaussianBlur(gray, smooth, cv::Size(5, 5), 1.0);
  // The neighbourhood's mean and contrast vary slowly: they are measured at half
  // resolution and interpolated back, a quarter of the work.
  cv::Mat half, f, mean, square;
  cv::pyrDown(smooth, half);
  half.convertTo(f, CV_32F);
  const cv::Size box(kNeighbourhood, kNeighbourhood);
  cv::boxFilter(f, mean, CV_32F, box, cv::Point(-1, -1), true);
  cv::boxFilter(f.mul(f), square, CV_32F, box, cv::Point(-1, -1), true);
  // Means over the shown pixels only: black outside the frame does not darken the border.
  // (With no black every weight would be exactly 1.)
  if (has_black) {
    cv::Mat shown, weight;
    cv::Mat(half > 0).convertTo(shown, CV_32F, 1.0 / 255);
    cv::boxFilter(shown, weight, CV_32F, box, cv::Point(-1, -1), true);
    cv::max(weight, 1e-3f, weight);
    cv::divide(mean, weight, mean);
    cv::divide(square, weight, square);
  }
  cv::Mat contrast = square - mean.mul(mean);
  cv::max(contrast, kContrastFloor * kContrastFloor, contrast);
  cv::sqrt(contrast, contrast);
  cv::Mat full_mean, full_contrast;
  cv::resize(mean, full_mean, gray.size(), 0, 0, cv::INTER_LINEAR);
  cv::resize(contrast, full_contrast, gray.size(), 0, 0, cv::INTER_LINEAR);
  cv::Mat value;
  smooth.convertTo(value, CV_32F);
  cv::subtract(value, full_mean, value);
  cv::divide(value, full_contrast, value, kGain);
  cv::Mat out;
  value.convertTo(out, CV_8U, 1.0, 128.0);
  cv::max(out, 1, out);
  if (has_black) out.setTo(0, gray == 0);
  return out;
}

std::vector<cv::Mat> normalized_pyramid(const cv::Mat& gray, int levels, cv::Size window, bool with_derivatives) {
  std::vector<cv::Mat> pyramid, one;
  cv::Mat level = gray;
  for (int k = 0; k <= levels; ++k) {
    if (k > 0) cv::pyrDown(level, level);
    cv::Mat normalized = normalize_local_contrast(level);
    cv::buildOpticalFlowPyramid(normalized, one, window, 0, with_derivatives);
    pyramid.insert(pyramid.end(), one.begin(), one.end());
  }
  return pyramid;
}

}  // namespace fa::tracker
