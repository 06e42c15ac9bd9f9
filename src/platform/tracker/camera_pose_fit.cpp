#include "platform/tracker/camera_pose_fit.hpp"

#include "platform/tracker/page_geometry.hpp"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace fa::tracker {
namespace {

// A view as the camera's rotation (its first two columns) and the target centre's place, in
// target widths, seen through normalised image coordinates (pixels less the centre, over f).
struct CameraView {
  cv::Vec3d r1, r2, t;
};

// The matches in the units the fit works in: page points in target widths from the target
// centre, frame points normalised.
struct Matches {
  std::vector<cv::Point2d> page, frame;
};

Matches normalised(const std::vector<cv::Point2f>& target_points, const std::vector<cv::Point2f>& frame_points,
                   cv::Size target_size, const cv::Matx33d& camera) {
  Matches m;
  const double w = target_size.width, cx = 0.5 * target_size.width, cy = 0.5 * target_size.height;
  for (size_t i = 0; i < target_points.size(); ++i) {
    m.page.emplace_back((target_points[i].x - cx) / w, (target_points[i].y - cy) / w);
    m.frame.emplace_back((frame_points[i].x - camera(0, 2)) / camera(0, 0),
                         (frame_points[i].y - camera(1, 2)) / camera(1, 1));
  }
  return m;
}

// Where a view puts a small patch around page point `page_point`, and how it stretches the
// patch there (d image / d page).
struct LocalMap {
  cv::Point2d page_point, image_point;
  cv::Matx22d jacobian;
};

// The homography through four matches as a local map at their centroid (nullopt when they
// are degenerate). Its last entry is 1: the target centre, in front of any real camera, is
// never mapped to infinity.
std::optional<LocalMap> local_map_through(const Matches& m, const std::array<int, 4>& pick) {
  cv::Point2f page[4], frame[4];
  cv::Point2d c;
  for (int k = 0; k < 4; ++k) {
    page[k] = m.page[pick[k]];
    frame[k] = m.frame[pick[k]];
    c += m.page[pick[k]] * 0.25;
  }
  const cv::Matx33d h(cv::getPerspectiveTransform(page, frame, cv::DECOMP_LU));
  const double w = h(2, 0) * c.x + h(2, 1) * c.y + h(2, 2);
  if (std::abs(w) < 1e-12) return std::nullopt;
  const double u = (h(0, 0) * c.x + h(0, 1) * c.y + h(0, 2)) / w, v = (h(1, 0) * c.x + h(1, 1) * c.y + h(1, 2)) / w;
  const cv::Matx22d jacobian((h(0, 0) - u * h(2, 0)) / w, (h(0, 1) - u * h(2, 1)) / w,  //
                             (h(1, 0) - v * h(2, 0)) / w, (h(1, 1) - v * h(2, 1)) / w);
  return LocalMap{c, {u, v}, jacobian};
}

// The two camera views that map a small patch around page point `c` as `h` does, to first
// order: where the patch is seen (a ray) and how it is stretched there (the homography's
// Jacobian) fix its distance and tilt up to a mirror image about the ray. Unlike a fit of
// all eight entries of `h`, this leaves out its perspective terms, which four matches
// close together hardly fix.
std::array<std::optional<CameraView>, 2> camera_views_at(const LocalMap& local) {
  std::array<std::optional<CameraView>, 2> views;
  const cv::Point2d c = local.page_point;
  const double p = local.image_point.x, q = local.image_point.y;
  const cv::Matx22d& jacobian = local.jacobian;
  // The rotation taking the optical axis to the ray through (p, q).
  const cv::Vec3d ray = cv::normalize(cv::Vec3d(p, q, 1));
  const cv::Matx33d k(0, 0, ray[0], 0, 0, ray[1], -ray[0], -ray[1], 0);
  const cv::Matx33d to_ray = cv::Matx33d::eye() + k + k * k * (1.0 / (1.0 + ray[2]));
  const cv::Matx<double, 2, 3> project(1, 0, -p, 0, 1, -q);
  const cv::Matx<double, 2, 3> b3 = project * to_ray;
  const cv::Matx22d b(b3(0, 0), b3(0, 1), b3(1, 0), b3(1, 1));
  if (std::abs(cv::determinant(b)) < 1e-12) return views;
  const cv::Matx22d a = b.inv() * jacobian;
  // Its larger singular value is one over the patch's distance along the ray.
  const double frobenius = a(0, 0) * a(0, 0) + a(0, 1) * a(0, 1) + a(1, 0) * a(1, 0) + a(1, 1) * a(1, 1);
  const double det = cv::determinant(a);
  const double gamma = std::sqrt(0.5 * (frobenius + std::sqrt(std::max(0.0, frobenius * frobenius - 4 * det * det))));
  if (gamma < 1e-12) return views;
  const cv::Matx22d r = a * (1.0 / gamma);
  const double x = std::sqrt(std::max(0.0, 1 - r(0, 0) * r(0, 0) - r(1, 0) * r(1, 0)));
  double y = std::sqrt(std::max(0.0, 1 - r(0, 1) * r(0, 1) - r(1, 1) * r(1, 1)));
  if (r(0, 0) * r(0, 1) + r(1, 0) * r(1, 1) > 0) y = -y;
  const cv::Vec3d centre = cv::Vec3d(p, q, 1) * (1.0 / gamma);
  for (int mirror = 0; mirror < 2; ++mirror) {
    const double sign = mirror ? -1 : 1;
    const cv::Vec3d r1 = to_ray * cv::Vec3d(r(0, 0), r(1, 0), sign * x);
    const cv::Vec3d r2 = to_ray * cv::Vec3d(r(0, 1), r(1, 1), sign * y);
    views[mirror] = CameraView{r1, r2, centre - r1 * c.x - r2 * c.y};
  }
  return views;
}

std::optional<CameraView> camera_view_of(const cv::Vec3d& rvec, const cv::Vec3d& tvec) {
  cv::Matx33d r;
  cv::Rodrigues(rvec, r);
  CameraView v{{r(0, 0), r(1, 0), r(2, 0)}, {r(0, 1), r(1, 1), r(2, 1)}, tvec};
  if (v.t[2] <= 0) return std::nullopt;
  return v;
}

// How far the view puts a match from where the frame shows it, squared, in normalised units
// (a point the view puts behind the camera is as far as can be).
double squared_error(const CameraView& v, const Matches& m, size_t i) {
  const cv::Vec3d p = v.r1 * m.page[i].x + v.r2 * m.page[i].y + v.t;
  if (p[2] <= 0) return std::numeric_limits<double>::infinity();
  const double dx = p[0] / p[2] - m.frame[i].x, dy = p[1] / p[2] - m.frame[i].y;
  return dx * dx + dy * dy;
}

bool agrees(const CameraView& v, const Matches& m, size_t i, double focal, double threshold_px) {
  return squared_error(v, m, i) * focal * focal < threshold_px * threshold_px;
}

// A truncated sum of squared errors (lower is better): it ranks views by how close their
// agreeing matches lie as well as by how many agree.
struct Score {
  double cost = std::numeric_limits<double>::infinity();
  int inliers = 0;
};

// Scoring stops, with an infinite cost, once it passes `beat`: most samples are far worse
// than the best so far.
Score score(const CameraView& v, const Matches& m, double focal, double threshold_px,
            double beat = std::numeric_limits<double>::infinity()) {
  Score s{0, 0};
  const double cap = threshold_px * threshold_px / (focal * focal);
  const double limit = beat / (focal * focal);
  for (size_t i = 0; i < m.page.size(); ++i) {
    const double e = squared_error(v, m, i);
    s.cost += std::min(e, cap);
    s.inliers += e < cap;
    if (s.cost >= limit) return Score{};
  }
  s.cost *= focal * focal;
  return s;
}

cv::Matx33d frame_homography(const CameraView& v, const cv::Matx33d& camera, cv::Size target_size) {
  const double w = target_size.width;
  const cv::Matx33d to_page(1 / w, 0, -0.5, 0, 1 / w, -0.5 * target_size.height / w, 0, 0, 1);
  const cv::Matx33d view(v.r1[0], v.r2[0], v.t[0], v.r1[1], v.r2[1], v.t[1], v.r1[2], v.r2[2], v.t[2]);
  cv::Matx33d h = camera * view * to_page;
  return h * (1.0 / h(2, 2));
}

// Samples of four distinct matches, from a fixed seed.
std::array<int, 4> random_pick(cv::RNG& rng, int count) {
  std::array<int, 4> pick{};
  for (int k = 0; k < 4; ++k) {
    bool repeated = true;
    while (repeated) {
      pick[k] = rng.uniform(0, count);
      repeated = std::find(pick.begin(), pick.begin() + k, pick[k]) != pick.begin() + k;
    }
  }
  return pick;
}

// Enough samples that one of four agreeing matches comes up with 99.5 % confidence.
int needed_iterations(int inliers, int count, int cap) {
  const double all_in = std::pow(double(inliers) / count, 4);
  if (all_in >= 1) return 0;
  if (all_in <= 0) return cap;
  return int(std::min<double>(cap, std::ceil(std::log(0.005) / std::log(1 - all_in))));
}

struct Best {
  CameraView view;
  Score score;
  bool found = false;
};

void consider(const CameraView& v, const Matches& m, const cv::Matx33d& camera, cv::Size target_size,
              cv::Size frame_size, double threshold_px, Best& best) {
  const Score s = score(v, m, camera(0, 0), threshold_px, best.score.cost);
  if (s.cost >= best.score.cost) return;
  if (!plausible_view(frame_homography(v, camera, target_size), target_size, frame_size)) return;
  best = {v, s, true};
}

// The views of the planar pose solver through the agreeing matches (a steep view and its
// mirror about the line of sight fit a small patch nearly alike, so both are tried).
void refine(const Matches& m, const cv::Matx33d& camera, cv::Size target_size, cv::Size frame_size, double threshold_px,
            Best& best) {
  std::vector<cv::Point3d> page;
  std::vector<cv::Point2d> frame;
  for (size_t i = 0; i < m.page.size(); ++i) {
    if (!agrees(best.view, m, i, camera(0, 0), threshold_px)) continue;
    page.emplace_back(m.page[i].x, m.page[i].y, 0.0);
    frame.push_back(m.frame[i]);
  }
  if (page.size() < 4) return;
  std::vector<cv::Mat> rvecs, tvecs;
  cv::solvePnPGeneric(page, frame, cv::Matx33d::eye(), cv::noArray(), rvecs, tvecs, false, cv::SOLVEPNP_IPPE);
  for (size_t k = 0; k < rvecs.size(); ++k)
    if (const auto v = camera_view_of(cv::Vec3d(rvecs[k]), cv::Vec3d(tvecs[k])))
      consider(*v, m, camera, target_size, frame_size, threshold_px, best);
}

}  // namespace

std::optional<CameraPoseFit> fit_camera_pose(const std::vector<cv::Point2f>& target_points,
                                             const std::vector<cv::Point2f>& frame_points, cv::Size target_size,
                                             cv::Size frame_size, const CameraPoseFitOptions& options) {
  const int count = int(target_points.size());
  if (count < std::max(4, options.min_inliers) || frame_points.size() != target_points.size()) return std::nullopt;
  const cv::Matx33d camera = camera_matrix(frame_size, options.hfov_deg);
  const Matches m = normalised(target_points, frame_points, target_size, camera);
  cv::RNG rng(0xca3e7a);
  Best best;
  for (int i = 0, needed = options.iterations; i < needed; ++i) {
    const auto local = local_map_through(m, random_pick(rng, count));
    if (!local) continue;
    const int before = best.score.inliers;
    for (const auto& v : camera_views_at(*local))
      if (v) consider(*v, m, camera, target_size, frame_size, options.threshold_px, best);
    if (best.score.inliers > before) needed = needed_iterations(best.score.inliers, count, options.iterations);
  }
  if (!best.found) return std::nullopt;
  refine(m, camera, target_size, frame_size, options.threshold_px, best);
  if (best.score.inliers < options.min_inliers) return std::nullopt;
  return CameraPoseFit{frame_homography(best.view, camera, target_size), best.score.inliers};
}

}  // namespace fa::tracker
