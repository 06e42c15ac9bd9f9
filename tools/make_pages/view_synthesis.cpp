#include "make_pages/view_synthesis.hpp"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>

namespace fa::pages {
namespace {

cv::Matx33d rotation(cv::Vec3d axis, double angle) {
  cv::Matx33d r;
  cv::Rodrigues(axis * angle, r);
  return r;
}

double quad_area(const cv::Matx33d& h, cv::Size page) {
  const cv::Point2d src[4] = {
      {0, 0}, {double(page.width), 0}, {double(page.width), double(page.height)}, {0, double(page.height)}};
  cv::Point2d q[4];
  for (int i = 0; i < 4; ++i) {
    cv::Vec3d p = h * cv::Vec3d(src[i].x, src[i].y, 1);
    q[i] = {p[0] / p[2], p[1] / p[2]};
  }
  double a = 0;
  for (int i = 0; i < 4; ++i) a += q[i].x * q[(i + 1) % 4].y - q[(i + 1) % 4].x * q[i].y;
  return std::abs(a) / 2;
}

}  // namespace

cv::Matx33d view_homography(cv::Size page, cv::Size frame, const ViewSpec& view) {
  const double f = 0.5 * frame.width / std::tan(view.hfov_deg * CV_PI / 360);
  const cv::Matx33d k(f, 0, frame.width / 2.0, 0, f, frame.height / 2.0, 0, 0, 1);
  const double a = view.tilt_axis_deg * CV_PI / 180;
  const cv::Matx33d r = rotation({std::cos(a), std::sin(a), 0}, view.tilt_deg * CV_PI / 180) *
                        rotation({0, 0, 1}, view.roll_deg * CV_PI / 180);
  // Page points in metres-like units: width 1, centred.
  const double s = 1.0 / page.width;
  const cv::Matx33d centre(s, 0, -0.5, 0, s, -0.5 * page.height / page.width, 0, 0, 1);
  double distance = 1.0;
  cv::Matx33d h;
  for (int iteration = 0; iteration < 8; ++iteration) {
    // The page centre sits on the ray through the frame point centre + offset.
    const cv::Vec3d ray((view.offset.x) / f, (view.offset.y) / f, 1.0);
    const cv::Vec3d t = ray * distance;
    const cv::Matx33d rt(r(0, 0), r(0, 1), t[0], r(1, 0), r(1, 1), t[1], r(2, 0), r(2, 1), t[2]);
    h = k * rt * centre;
    const double area = quad_area(h, page);
    distance *= std::sqrt(area / (view.coverage * frame.area()));
  }
  return h * (1.0 / h(2, 2));
}

cv::Mat clutter_background(int seed, cv::Size frame) {
  cv::RNG rng(0xbac0000u + unsigned(seed));
  cv::Mat img(frame, CV_8UC3);
  cv::Mat ramp(1, 2, CV_8UC3);
  ramp.at<cv::Vec3b>(0) = cv::Vec3b(rng.uniform(0, 255), rng.uniform(0, 255), rng.uniform(0, 255));
  ramp.at<cv::Vec3b>(1) = cv::Vec3b(rng.uniform(0, 255), rng.uniform(0, 255), rng.uniform(0, 255));
  cv::resize(ramp, img, frame, 0, 0, cv::INTER_LINEAR);
  auto colour = [&] { return cv::Scalar(rng.uniform(0, 255), rng.uniform(0, 255), rng.uniform(0, 255)); };
  auto point = [&] { return cv::Point(rng.uniform(-40, frame.width + 40), rng.uniform(-40, frame.height + 40)); };
  const int shapes = 25 + rng.uniform(0, 30);
  for (int i = 0; i < shapes; ++i) {
    switch (rng.uniform(0, 5)) {
      case 0: cv::rectangle(img, point(), point(), colour(), rng.uniform(0, 2) ? cv::FILLED : 2); break;
      case 1:
        cv::circle(img, point(), rng.uniform(5, 80), colour(), rng.uniform(0, 2) ? cv::FILLED : 3, cv::LINE_AA);
        break;
      case 2: cv::line(img, point(), point(), colour(), rng.uniform(1, 6), cv::LINE_AA); break;
      case 3:
        cv::putText(img, "testo " + std::to_string(rng.uniform(0, 9999)), point(), cv::FONT_HERSHEY_SIMPLEX,
                    rng.uniform(0.4, 1.5), colour(), 2, cv::LINE_AA);
        break;
      default:
        cv::ellipse(img, point(), {rng.uniform(5, 90), rng.uniform(5, 60)}, rng.uniform(0, 180), 0, 360, colour(),
                    cv::FILLED, cv::LINE_AA);
        break;
    }
  }
  return img;
}

cv::Mat render_view(const cv::Mat& page_full, const cv::Matx33d& h_full, const cv::Mat& background) {
  // A warp samples, it does not average: shrink the page first to about its size in the
  // frame, as a camera's optics would, so small views are not aliased.
  const double scale = std::sqrt(quad_area(h_full, page_full.size()) / page_full.size().area());
  cv::Mat page = page_full;
  cv::Matx33d h = h_full;
  if (scale < 0.7) {
    const double f = std::min(1.0, scale * 1.4);
    cv::resize(page_full, page, cv::Size(), f, f, cv::INTER_AREA);
    const double fx = double(page.cols) / page_full.cols, fy = double(page.rows) / page_full.rows;
    // Pixel centres: x_full = (x_small + 0.5) / fx - 0.5.
    h = h_full * cv::Matx33d(1 / fx, 0, 0.5 / fx - 0.5, 0, 1 / fy, 0.5 / fy - 0.5, 0, 0, 1);
  }
  cv::Mat warped, mask;
  cv::warpPerspective(page, warped, h, background.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
  cv::Mat ones(page.size(), CV_8U, cv::Scalar(255));
  cv::warpPerspective(ones, mask, h, background.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
  cv::Mat out = background.clone();
  // Blend by the warped mask so the page edge is antialiased like a real photo's.
  cv::Mat alpha;
  mask.convertTo(alpha, CV_32F, 1.0 / 255);
  cv::Mat alpha_n;
  if (page.channels() == 3)
    cv::cvtColor(alpha, alpha_n, cv::COLOR_GRAY2BGR);
  else
    alpha_n = alpha;
  cv::Mat wf, bf;
  warped.convertTo(wf, CV_32F);
  background.convertTo(bf, CV_32F);
  cv::Mat blended = wf.mul(alpha_n) + bf.mul(cv::Scalar::all(1.0) - alpha_n);
  blended.convertTo(out, background.type());
  return out;
}

}  // namespace fa::pages
