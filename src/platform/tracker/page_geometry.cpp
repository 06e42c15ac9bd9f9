/*
 * Projects a page's corners through a homography, judges whether the resulting quadrilateral could
 * be a real view, and turns four corners into a camera pose. The functions share no state. They
 * are tied together by the corner order, clockwise from top-left: the convexity test, the pairing
 * of opposite sides and the pose's object points all rely on it.
 */
#include "platform/tracker/page_geometry.hpp"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace fa::tracker {
namespace {

// Positive when o, a, b turn clockwise with y down: (0,0), (1,0), (1,1) gives 1.
double cross(cv::Point2f o, cv::Point2f a, cv::Point2f b) {
  return double(a.x - o.x) * (b.y - o.y) - double(a.y - o.y) * (b.x - o.x);
}

double length(cv::Point2f a, cv::Point2f b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// The half-pixel terms come from (x + 0.5) * sx - 0.5. Halving the width sends pixels 0 and 1 to
// -0.25 and 0.25, either side of new pixel 0.
cv::Matx33d resize_mapping(cv::Size from, cv::Size to) {
  const double sx = double(to.width) / from.width, sy = double(to.height) / from.height;
  return cv::Matx33d(sx, 0, 0.5 * sx - 0.5, 0, sy, 0.5 * sy - 0.5, 0, 0, 1);
}

Corners project_corners(const cv::Matx33d& h, cv::Size size) {
  const cv::Point2d src[4] = {
      {0, 0}, {double(size.width), 0}, {double(size.width), double(size.height)}, {0, double(size.height)}};
  Corners out;
  for (int i = 0; i < 4; ++i) {
    cv::Vec3d p = h * cv::Vec3d(src[i].x, src[i].y, 1.0);
    // A corner with w near zero has no finite image, so a far-off point stands in for the
    // division.
    out[i] = std::abs(p[2]) > 1e-12 ? cv::Point2f(float(p[0] / p[2]), float(p[1] / p[2])) : cv::Point2f(1e9f, 1e9f);
  }
  return out;
}

bool plausible_view(const cv::Matx33d& h, cv::Size target_size, cv::Size frame_size) {
  // Comparisons with NaN are false, so the rejecting tests below could let one through.
  for (int i = 0; i < 9; ++i)
    if (!std::isfinite(h.val[i])) return false;
  const Corners c = project_corners(h, target_size);
  // Every corner in front of the camera: w keeps one sign over the page.
  const cv::Point2d src[4] = {{0, 0},
                              {double(target_size.width), 0},
                              {double(target_size.width), double(target_size.height)},
                              {0, double(target_size.height)}};
  // The corners of h and -h are identical, but only positive w passes, so h must be scaled to
  // h(2,2) > 0.
  for (const auto& s : src)
    if ((h * cv::Vec3d(s.x, s.y, 1.0))[2] <= 0) return false;
  // Convex and not mirrored: in image coordinates (y down) the corners turn clockwise.
  for (int i = 0; i < 4; ++i)
    if (cross(c[i], c[(i + 1) % 4], c[(i + 2) % 4]) <= 0) return false;
  const double frame_diag = std::hypot(frame_size.width, frame_size.height);
  double shortest = 1e18, longest = 0;
  for (int i = 0; i < 4; ++i) {
    double l = length(c[i], c[(i + 1) % 4]);
    shortest = std::min(shortest, l);
    longest = std::max(longest, l);
  }
  // For a 640 x 480 frame the diagonal is 800, so sides must measure 24 to 4800 pixels.
  if (shortest < 0.03 * frame_diag || longest > 6.0 * frame_diag) return false;
  // Opposite sides of a page seen at up to about 75 degrees keep within a factor of ~8.
  for (int i = 0; i < 2; ++i) {
    // Pairs top with bottom, then right with left; the modulo closes the last side.
    double a = length(c[i], c[i + 1]), b = length(c[i + 2], c[(i + 3) % 4]);
    if (std::max(a, b) > 8.0 * std::min(a, b)) return false;
  }
  return shortest * 12.0 > longest;
}

double max_corner_shift(const Corners& a, const Corners& b) {
  double m = 0;
  for (int i = 0; i < 4; ++i) m = std::max(m, length(a[i], b[i]));
  return m;
}

bool views_overlap(const Corners& a, const Corners& b) {
  const std::vector<cv::Point2f> qa(a.begin(), a.end()), qb(b.begin(), b.end());
  std::vector<cv::Point2f> common;
  const double area = cv::intersectConvexConvex(qa, qb, common);
  // Measuring against the smaller area lets a small page lying on a large one count.
  return area > 0.2 * std::min(cv::contourArea(qa), cv::contourArea(qb));
}

cv::Matx33d camera_matrix(cv::Size frame_size, double hfov_deg) {
  // Dividing by 360 both halves the angle and converts it to radians: 640 pixels at 90 degrees
  // give f = 320.
  const double f = 0.5 * frame_size.width / std::tan(hfov_deg * CV_PI / 360.0);
  return {f, 0, 0.5 * frame_size.width, 0, f, 0.5 * frame_size.height, 0, 0, 1};
}

Pose estimate_pose(const Corners& corners, cv::Size target_size, cv::Size frame_size, double hfov_deg, double width_m) {
  const cv::Matx33d camera = camera_matrix(frame_size, hfov_deg);
  const double hw = 0.5 * width_m, hh = 0.5 * width_m * target_size.height / target_size.width;
  // Listed in the order of Corners, since points are matched by index, and all at z = 0 because
  // IPPE needs a flat object.
  const std::vector<cv::Point3d> object = {{-hw, -hh, 0}, {hw, -hh, 0}, {hw, hh, 0}, {-hw, hh, 0}};
  const std::vector<cv::Point2d> image(corners.begin(), corners.end());
  Pose pose;
  cv::solvePnP(object, image, camera, cv::noArray(), pose.rvec, pose.tvec, false, cv::SOLVEPNP_IPPE);
  return pose;
}

}  // namespace fa::tracker
