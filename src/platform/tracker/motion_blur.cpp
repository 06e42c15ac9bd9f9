#include "platform/tracker/motion_blur.hpp"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace fa::tracker {
namespace {

// The shortest and longest smears looked for, and the steps of the search.
constexpr double kShortestLag = 5, kLongestLag = 15, kLagStep = 0.5;
constexpr int kAngleSteps = 90;
// The dip is measured against the lags this many steps shorter and longer.
constexpr int kNotchSteps = 4;
// Lines of text at a regular pitch also dip, at half their pitch, and rise above the mean
// again farther on, which a smear does not: by this much of that rise the dip counts less.
constexpr double kRegularityWeight = 0.5;
// The derivative's dip lies this much beyond the smear's drawn length: a smear of L pixels
// covers L + 1 of them.
constexpr double kLagBeyondLength = 1.5;

// A transform size of at least `n` that OpenCV's transform handles fast: besides small
// factors, four factors of two (675 = 27 * 25 takes half as long again as 720 = 16 * 45).
int fast_dft_size(int n) {
  int size = cv::getOptimalDFTSize(n);
  while (size % 16 != 0) size = cv::getOptimalDFTSize(size + 1);
  return size;
}

// Correlation of two images given by their spectra, at every circular shift.
cv::Mat correlation(const cv::Mat& a, const cv::Mat& b) {
  cv::Mat product, out;
  cv::mulSpectrums(a, b, product, 0, true);
  cv::dft(product, out, cv::DFT_INVERSE | cv::DFT_REAL_OUTPUT | cv::DFT_SCALE);
  return out;
}

float sample_wrapped(const cv::Mat& m, double x, double y) {
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const double fx = x - x0, fy = y - y0;
  auto at = [&](int xx, int yy) {
    return double(m.at<float>((yy % m.rows + m.rows) % m.rows, (xx % m.cols + m.cols) % m.cols));
  };
  return float((1 - fy) * ((1 - fx) * at(x0, y0) + fx * at(x0 + 1, y0)) +
               fy * ((1 - fx) * at(x0, y0 + 1) + fx * at(x0 + 1, y0 + 1)));
}

// The spectrum of a real image zero-padded to `padded`, packed as cv::dft packs it.
cv::Mat spectrum_of(const cv::Mat& image, cv::Size padded) {
  cv::Mat placed = cv::Mat::zeros(padded, CV_32F), spectrum;
  image.copyTo(placed(cv::Rect({0, 0}, image.size())));
  cv::dft(placed, spectrum, 0, image.rows);
  return spectrum;
}

// The directional derivative's correlation with itself at each shift `lag` along each
// direction, relative to its energy: from the correlations of the x and y derivatives,
// without rotating the image for each direction.
struct DerivativeCorrelations {
  cv::Mat xx, yy, xy;
  double at(double angle, double lag) const {
    const double c = std::cos(angle), s = std::sin(angle), x = lag * c, y = lag * s;
    const double zero = c * c * xx.at<float>(0, 0) + s * s * yy.at<float>(0, 0) + 2 * c * s * xy.at<float>(0, 0);
    const double mixed = 0.5 * (sample_wrapped(xy, x, y) + sample_wrapped(xy, -x, -y));
    const double shifted = c * c * sample_wrapped(xx, x, y) + s * s * sample_wrapped(yy, x, y) + 2 * c * s * mixed;
    return zero > 0 ? shifted / zero : 0.0;
  }
};

DerivativeCorrelations derivative_correlations(const cv::Mat& gray) {
  cv::Mat f, dx, dy;
  gray.convertTo(f, CV_32F);
  cv::Sobel(f, dx, CV_32F, 1, 0, 1);
  cv::Sobel(f, dy, CV_32F, 0, 1, 1);
  // The outermost pixels' derivatives come from the border's reflection.
  const cv::Rect inner(2, 2, f.cols - 4, f.rows - 4);
  const int reach = int(std::ceil(2 * kLongestLag)) + 2;
  const cv::Size padded(fast_dft_size(inner.width + reach), fast_dft_size(inner.height + reach));
  const cv::Mat sx = spectrum_of(dx(inner), padded), sy = spectrum_of(dy(inner), padded);
  return {correlation(sx, sx), correlation(sy, sy), correlation(sx, sy)};
}

// How far the correlation rises above its mean over the directions, after a dip at lag
// step `step`: from a pixel farther on to twice that lag.
template <typename Dip>
double regular_rise(const Dip& dip, int angle, int step, int steps) {
  double rise = 0;
  const int twice = 2 * step + int(kShortestLag / kLagStep);
  for (int s = step + 2; s <= std::min(steps - 1, twice); ++s) rise = std::max(rise, -dip(angle, s));
  return rise;
}

}  // namespace

cv::Mat smear_kernel(const MotionBlur& blur) {
  const int length = std::max(1, int(std::lround(blur.length_px)));
  cv::Mat kernel(length | 1, length | 1, CV_32F, cv::Scalar(0));
  const double a = blur.angle_deg * CV_PI / 180;
  const cv::Point2d centre(kernel.cols / 2, kernel.rows / 2);
  const cv::Point2d half(std::cos(a) * length / 2, std::sin(a) * length / 2);
  cv::line(kernel, centre - half, centre + half, cv::Scalar(1.0), 1, cv::LINE_AA);
  return kernel / cv::sum(kernel)[0];
}

MotionBlur estimate_motion_blur(const cv::Mat& gray) {
  MotionBlur found;
  if (gray.cols < 4 * kLongestLag || gray.rows < 4 * kLongestLag) return found;
  const DerivativeCorrelations c = derivative_correlations(gray);
  const int lags = int((2 * kLongestLag - kShortestLag) / kLagStep) + 1;
  const int smear_lags = int((kLongestLag - kShortestLag) / kLagStep) + 1;
  cv::Mat grid(kAngleSteps, lags, CV_64F);
  for (int a = 0; a < kAngleSteps; ++a)
    for (int l = 0; l < lags; ++l) grid.at<double>(a, l) = c.at(a * CV_PI / kAngleSteps, kShortestLag + l * kLagStep);
  std::vector<double> means(lags);
  for (int l = 0; l < lags; ++l) means[l] = cv::mean(grid.col(l))[0];
  auto dip = [&](int a, int l) {
    l = std::clamp(l, 0, lags - 1);
    return means[l] - grid.at<double>(a, l);
  };
  double deepest = 0;
  for (int l = 0; l < smear_lags; ++l)
    for (int a = 0; a < kAngleSteps; ++a) {
      const double d = dip(a, l) - 0.5 * (dip(a, l - kNotchSteps) + dip(a, l + kNotchSteps)) -
                       kRegularityWeight * regular_rise(dip, a, l, lags);
      if (d > deepest) {
        deepest = d;
        found.length_px = kShortestLag + l * kLagStep - kLagBeyondLength;
        found.angle_deg = a * 180.0 / kAngleSteps;
      }
    }
  return found;
}

cv::Mat remove_motion_blur(const cv::Mat& gray, const MotionBlur& blur, double noise_to_signal) {
  const cv::Mat kernel = smear_kernel(blur);
  // The filter takes the frame as periodic: reflected margins keep its edges from ringing.
  const int margin = kernel.cols * 2;
  const cv::Size padded(cv::getOptimalDFTSize(gray.cols + 2 * margin), cv::getOptimalDFTSize(gray.rows + 2 * margin));
  cv::Mat framed, f;
  cv::copyMakeBorder(gray, framed, margin, padded.height - gray.rows - margin, margin,
                     padded.width - gray.cols - margin, cv::BORDER_REFLECT_101);
  framed.convertTo(f, CV_32F);
  // The kernel centred on the origin, so the result is not shifted.
  cv::Mat psf = cv::Mat::zeros(f.size(), CV_32F);
  const int cx = kernel.cols / 2, cy = kernel.rows / 2;
  for (int y = 0; y < kernel.rows; ++y)
    for (int x = 0; x < kernel.cols; ++x)
      psf.at<float>((y - cy + f.rows) % f.rows, (x - cx + f.cols) % f.cols) += kernel.at<float>(y, x);
  cv::Mat image_spectrum, kernel_spectrum;
  cv::dft(f, image_spectrum, cv::DFT_COMPLEX_OUTPUT);
  cv::dft(psf, kernel_spectrum, cv::DFT_COMPLEX_OUTPUT);
  // Wiener: G conj(H) / (|H|² + noise_to_signal).
  cv::Mat restored, power;
  cv::mulSpectrums(image_spectrum, kernel_spectrum, restored, 0, true);
  cv::mulSpectrums(kernel_spectrum, kernel_spectrum, power, 0, true);
  std::vector<cv::Mat> parts;
  cv::split(power, parts);
  const cv::Mat denominator = parts[0] + noise_to_signal;
  cv::split(restored, parts);
  for (cv::Mat& part : parts) cv::divide(part, denominator, part);
  cv::merge(parts, restored);
  // The filter passes the mean at 1 / (1 + noise_to_signal): the frame's brightness is kept.
  cv::Mat back, out;
  cv::idft(restored, back, cv::DFT_SCALE | cv::DFT_REAL_OUTPUT);
  back(cv::Rect(margin, margin, gray.cols, gray.rows)).convertTo(out, CV_8U, 1 + noise_to_signal);
  return out;
}

}  // namespace fa::tracker
