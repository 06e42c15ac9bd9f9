#include "platform/tracker/homography_consensus.hpp"

#include <opencv2/calib3d.hpp>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace fa::tracker {
namespace {

constexpr int kSamplePairs = 4;
constexpr int kMaxSampleAttempts = 10000;  // draws of a sample until one has a usable shape

using Sample = std::array<int, kSamplePairs>;
using Model = std::array<double, 8>;  // the homography, its last entry 1

// The sample's last point lies on no line through two of the others, nor on one of them.
bool last_point_off_lines(const std::vector<cv::Point2f>& points, const Sample& s) {
  const cv::Point2f last = points[s[3]];
  for (int j = 0; j < 3; ++j) {
    const double dx1 = points[s[j]].x - last.x, dy1 = points[s[j]].y - last.y;
    for (int k = 0; k < j; ++k) {
      const double dx2 = points[s[k]].x - last.x, dy2 = points[s[k]].y - last.y;
      if (std::abs(dx2 * dy1 - dy2 * dx1) <=
          FLT_EPSILON * (std::abs(dx1) + std::abs(dy1) + std::abs(dx2) + std::abs(dy2)))
        return false;
    }
  }
  return true;
}

double turn(cv::Point2f a, cv::Point2f b, cv::Point2f c) {
  return cv::determinant(cv::Matx33d(a.x, a.y, 1., b.x, b.y, 1., c.x, c.y, 1.));
}

// A homography keeps the turn of every three of the four points (or reverses every one, a
// mirror view): a sample that keeps some and reverses others cannot be a view.
bool keeps_turns(const std::vector<cv::Point2f>& from, const std::vector<cv::Point2f>& to, const Sample& s) {
  static constexpr int kTriples[4][3] = {{0, 1, 2}, {1, 2, 3}, {0, 2, 3}, {0, 1, 3}};
  int reversed = 0;
  for (const auto& t : kTriples)
    reversed += turn(from[s[t[0]]], from[s[t[1]]], from[s[t[2]]]) * turn(to[s[t[0]]], to[s[t[1]]], to[s[t[2]]]) < 0;
  return reversed == 0 || reversed == 4;
}

bool usable(const std::vector<cv::Point2f>& from, const std::vector<cv::Point2f>& to, const Sample& s) {
  return last_point_off_lines(from, s) && last_point_off_lines(to, s) && keeps_turns(from, to, s);
}

// Four distinct pairs of a usable shape, drawn as OpenCV draws them; false after too many
// unusable draws.
bool draw_sample(const std::vector<cv::Point2f>& from, const std::vector<cv::Point2f>& to, cv::RNG& rng, Sample& s) {
  const int count = int(from.size());
  for (int attempt = 0; attempt < kMaxSampleAttempts; ++attempt) {
    for (int i = 0; i < kSamplePairs; ++i) {
      bool repeated = true;
      while (repeated) {
        s[i] = rng.uniform(0, count);
        repeated = std::find(s.begin(), s.begin() + i, s[i]) != s.begin() + i;
      }
    }
    if (usable(from, to, s)) return true;
  }
  return false;
}

// The homography through the sample's four pairs, solved as eight linear equations by
// elimination with partial pivoting; false when they do not fix one.
bool solve_through(const std::vector<cv::Point2f>& from, const std::vector<cv::Point2f>& to, const Sample& s,
                   Model& h) {
  double a[8][9];
  for (int i = 0; i < kSamplePairs; ++i) {
    const double x = from[s[i]].x, y = from[s[i]].y, u = to[s[i]].x, v = to[s[i]].y;
    const double row_u[9] = {x, y, 1, 0, 0, 0, -x * u, -y * u, u};
    const double row_v[9] = {0, 0, 0, x, y, 1, -x * v, -y * v, v};
    std::copy(row_u, row_u + 9, a[2 * i]);
    std::copy(row_v, row_v + 9, a[2 * i + 1]);
  }
  for (int c = 0; c < 8; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 8; ++r)
      if (std::abs(a[r][c]) > std::abs(a[pivot][c])) pivot = r;
    if (std::abs(a[pivot][c]) < 1e-12) return false;
    if (pivot != c) std::swap(a[pivot], a[c]);
    for (int r = c + 1; r < 8; ++r) {
      const double f = a[r][c] / a[c][c];
      for (int k = c; k < 9; ++k) a[r][k] -= f * a[c][k];
    }
  }
  for (int c = 7; c >= 0; --c) {
    double sum = a[c][8];
    for (int k = c + 1; k < 8; ++k) sum -= a[c][k] * h[k];
    h[c] = sum / a[c][c];
  }
  return std::all_of(h.begin(), h.end(), [](double v) { return std::isfinite(v); });
}

// The pairs as four rows of coordinates, which the count below runs over in blocks.
struct Coordinates {
  std::vector<float> x, y, u, v;
  explicit Coordinates(const std::vector<cv::Point2f>& from, const std::vector<cv::Point2f>& to) {
    for (size_t i = 0; i < from.size(); ++i) {
      x.push_back(from[i].x), y.push_back(from[i].y);
      u.push_back(to[i].x), v.push_back(to[i].y);
    }
  }
};

constexpr int kBlock = 32;

// How many pairs the model puts within the threshold of their match (in single precision,
// as OpenCV counts them), marking them; 0 once it is clear that no more than `to_beat` can.
int count_agreeing(const Coordinates& c, const Model& h, float squared_threshold, int to_beat,
                   std::vector<uchar>& mask) {
  const float f[8] = {float(h[0]), float(h[1]), float(h[2]), float(h[3]),
                      float(h[4]), float(h[5]), float(h[6]), float(h[7])};
  const int count = int(c.x.size());
  int agreeing = 0;
  for (int begin = 0; begin < count; begin += kBlock) {
    const int end = std::min(count, begin + kBlock);
    int in_block = 0;
    for (int i = begin; i < end; ++i) {
      const float w = 1.f / (f[6] * c.x[i] + f[7] * c.y[i] + 1.f);
      const float dx = (f[0] * c.x[i] + f[1] * c.y[i] + f[2]) * w - c.u[i];
      const float dy = (f[3] * c.x[i] + f[4] * c.y[i] + f[5]) * w - c.v[i];
      const bool agrees = dx * dx + dy * dy <= squared_threshold;
      mask[size_t(i)] = uchar(agrees);
      in_block += agrees;
    }
    agreeing += in_block;
    if (agreeing + (count - end) <= to_beat) return 0;
  }
  return agreeing;
}

// Samples needed for `confidence` that one of them holds only agreeing pairs, when a share
// `disagreeing` of the pairs disagree; never more than `iterations`.
int needed_samples(double confidence, double disagreeing, int iterations) {
  confidence = std::clamp(confidence, 0.0, 1.0);
  disagreeing = std::clamp(disagreeing, 0.0, 1.0);
  const double miss = std::log(std::max(1.0 - confidence, DBL_MIN));
  const double all_agree = 1.0 - std::pow(1.0 - disagreeing, kSamplePairs);
  if (all_agree < DBL_MIN) return 0;
  const double per_sample = std::log(all_agree);
  return per_sample >= 0 || -miss >= iterations * -per_sample ? iterations : int(std::lround(miss / per_sample));
}

}  // namespace

cv::Mat fit_homography_by_consensus(const std::vector<cv::Point2f>& from, const std::vector<cv::Point2f>& to,
                                    double max_error, int max_iterations, double confidence,
                                    std::vector<uchar>& agreeing) {
  CV_Assert(from.size() == to.size());
  const int count = int(from.size());
  agreeing.assign(from.size(), 0);
  if (count < kSamplePairs) return {};
  // The seed OpenCV's sampling starts from on every call.
  cv::RNG rng(uint64_t(-1));
  const float squared_threshold = float(max_error * max_error);
  const Coordinates coordinates(from, to);
  std::vector<uchar> mask(from.size());
  int best = 0;
  Sample sample;
  Model h;
  for (int i = 0, needed = std::max(max_iterations, 1); i < needed; ++i) {
    if (count > kSamplePairs && !draw_sample(from, to, rng, sample)) {
      if (i == 0) return {};
      break;
    }
    if (count == kSamplePairs) sample = {0, 1, 2, 3};
    if (!solve_through(from, to, sample, h)) continue;
    const int n = count_agreeing(coordinates, h, squared_threshold, std::max(best, kSamplePairs - 1), mask);
    if (n <= std::max(best, kSamplePairs - 1)) continue;
    best = n;
    agreeing.swap(mask);
    needed = needed_samples(confidence, double(count - n) / count, needed);
    if (count == kSamplePairs) break;
  }
  if (best == 0) {
    agreeing.assign(from.size(), 0);
    return {};
  }
  std::vector<cv::Point2f> agreeing_from, agreeing_to;
  for (int i = 0; i < count; ++i)
    if (agreeing[i]) {
      agreeing_from.push_back(from[i]);
      agreeing_to.push_back(to[i]);
    }
  // Least squares over the agreeing pairs, then refined for their reprojection error.
  return cv::findHomography(agreeing_from, agreeing_to, 0);
}

}  // namespace fa::tracker
