/*
 * Simulates photographs of a flat page. view_homography() turns a view description into a
 * page-to-frame matrix, render_view() warps the page with it over a background such as
 * clutter_background() makes, cover_page() hides a strip using the same matrix, and spoil_view()
 * turns the colour result into a degraded gray frame. Covering has to come before spoiling,
 * because it works on the BGR image and the strip should suffer the same light, blur and noise.
 * The randomness comes from seeds or from the caller's generator.
 */
#include "make_pages/view_synthesis.hpp"
#include "platform/camera/capture_module.hpp"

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

// Works through a table of the 256 gray levels, so gray must be 8-bit. Black and white stay fixed;
// gamma 2 darkens 128 to 64, gamma 0.5 lifts it to 181.
void apply_gamma(cv::Mat& gray, double gamma) {
  cv::Mat lut(1, 256, CV_8U);
  for (int v = 0; v < 256; ++v) lut.at<uchar>(v) = cv::saturate_cast<uchar>(255.0 * std::pow(v / 255.0, gamma));
  cv::LUT(gray, lut, gray);
}

void apply_motion_blur(cv::Mat& gray, int length, double angle_deg) {
  // The low bit is set to make the side odd, so that the kernel has a middle pixel: length 4 gives
  // 5 x 5.
  cv::Mat kernel(length | 1, length | 1, CV_32F, cv::Scalar(0));
  const cv::Point2f c(kernel.cols / 2.0f, kernel.rows / 2.0f);
  const cv::Point2f d(float(std::cos(angle_deg * CV_PI / 180) * length / 2),
                      float(std::sin(angle_deg * CV_PI / 180) * length / 2));
  cv::line(kernel, c - d, c + d, cv::Scalar(1.0), 1, cv::LINE_AA);
  // Weights that sum to 1 keep the overall brightness unchanged.
  kernel /= cv::sum(kernel)[0];
  cv::filter2D(gray, gray, -1, kernel);
}

// Projects the page's corners, dividing by the third coordinate, and applies the shoelace formula.
// The absolute value makes the result independent of the corners' winding. It includes parts that
// fall outside the frame.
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
  // Half the frame width over the tangent of half the field of view; dividing by 360 rather than
  // 180 does the halving. A 640-pixel frame at 60 degrees gives 320 / tan(30°) = 554.3.
  const double f = 0.5 * frame.width / std::tan(view.hfov_deg * CV_PI / 360);
  const cv::Matx33d k(f, 0, frame.width / 2.0, 0, f, frame.height / 2.0, 0, 0, 1);
  const double a = view.tilt_axis_deg * CV_PI / 180;
  // The right-hand factor acts first: the page is turned in its own plane, then tilted about an
  // axis lying in the image plane.
  const cv::Matx33d r = rotation({std::cos(a), std::sin(a), 0}, view.tilt_deg * CV_PI / 180) *
                        rotation({0, 0, 1}, view.roll_deg * CV_PI / 180);
  // Page points in metres-like units: width 1, centred.
  const double s = 1.0 / page.width;
  const cv::Matx33d centre(s, 0, -0.5, 0, s, -0.5 * page.height / page.width, 0, 0, 1);
  double distance = 1.0;
  cv::Matx33d h;
  // Projected area falls with the square of distance, so the square root of actual over wanted
  // area corrects it. Untilted, one correction suffices: a 1600 x 1131 page in a 640 x 480 frame
  // covers 217152 pixels at distance 1, coverage 0.4 wants 122880, so distance becomes 1.33. Tilt
  // makes this approximate, hence the repeats. Coverage must be above zero.
  for (int iteration = 0; iteration < 8; ++iteration) {
    // The page centre sits on the ray through the frame point centre + offset.
    const cv::Vec3d ray((view.offset.x) / f, (view.offset.y) / f, 1.0);
    const cv::Vec3d t = ray * distance;
    // The page lies in the plane z = 0, so the rotation's third column drops out and the
    // translation takes its place.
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
  // Stretching two pixels over the frame gives a smooth horizontal gradient.
  cv::resize(ramp, img, frame, 0, 0, cv::INTER_LINEAR);
  auto colour = [&] { return cv::Scalar(rng.uniform(0, 255), rng.uniform(0, 255), rng.uniform(0, 255)); };
  // Points may lie up to 40 pixels outside the frame, so shapes also get cut off at its borders.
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
    // Keeps 1.4 times the needed resolution for the warp to sample from: at scale 0.4 a 1600-pixel
    // width shrinks to 896.
    const double f = std::min(1.0, scale * 1.4);
    cv::resize(page_full, page, cv::Size(), f, f, cv::INTER_AREA);
    // Taken from the rounded size, not from f, so that the corrected matrix still hits the page's
    // edges.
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
  // mul() needs equal channel counts, so a colour page gets the mask repeated three times.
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

Degradation random_degradation(cv::RNG& rng) {
  Degradation d;
  // Uniform in the logarithm, so darkening and brightening are equally likely, with 1 as the
  // median.
  d.gamma = std::exp(rng.uniform(std::log(0.5), std::log(2.0)));
  d.noise_sigma = rng.uniform(0.0, 8.0);
  if (rng.uniform(0.0, 1.0) < 0.5) {
    // Integer ranges exclude their upper end: blur is 2 to 9 pixels here, and quality below 30 to
    // 95.
    d.blur_px = rng.uniform(2, 10);
    d.blur_angle_deg = rng.uniform(0.0, 180.0);
  }
  d.jpeg_quality = rng.uniform(30, 96);
  if (rng.uniform(0.0, 1.0) < 0.4) d.occlusion = rng.uniform(0.05, 0.5);
  return d;
}

void cover_page(cv::Mat& bgr, const cv::Matx33d& h, cv::Size page, double share, int seed) {
  cv::RNG rng(0x0cc000u + unsigned(seed));
  // One side of the strip is the share and the other the page's full extent, so its area is the
  // share itself. With 0.3 across the width, x0 falls in 0 to 0.7 and y0 is 0.
  const double fx = rng.uniform(0.0, 1.0) < 0.5 ? share : 1.0, fy = fx == 1.0 ? share : 1.0;
  const double x0 = rng.uniform(0.0, 1.0 - fx), y0 = rng.uniform(0.0, 1.0 - fy);
  std::vector<cv::Point> quad;
  for (auto [u, v] : {std::pair{x0, y0}, {x0 + fx, y0}, {x0 + fx, y0 + fy}, {x0, y0 + fy}}) {
    cv::Vec3d p = h * cv::Vec3d(u * page.width, v * page.height, 1);
    quad.emplace_back(int(p[0] / p[2]), int(p[1] / p[2]));
  }
  // The shifted seed keeps the strip from matching a background drawn with the same seed.
  cv::Mat clutter = clutter_background(seed + 5000, bgr.size());
  cv::Mat mask(bgr.size(), CV_8U, cv::Scalar(0));
  cv::fillConvexPoly(mask, quad, cv::Scalar(255));
  clutter.copyTo(bgr, mask);
}

cv::Mat spoil_view(const cv::Mat& bgr, const Degradation& d, int noise_seed) {
  cv::Mat gray;
  cv::cvtColor(bgr, gray, cv::COLOR_BGR2GRAY);
  apply_gamma(gray, d.gamma);
  // Blur precedes noise so that the grain stays sharp, as sensor noise arises after the motion has
  // smeared the light.
  if (d.blur_px > 1) apply_motion_blur(gray, d.blur_px, d.blur_angle_deg);
  if (d.noise_sigma > 0) {
    // Signed 16-bit values hold negative noise and sums beyond 255 until the conversion back
    // clamps them: 250 + 10 becomes 255, 3 - 8 becomes 0.
    cv::Mat noise(gray.size(), CV_16S);
    cv::RNG rng(0x9015e0u + unsigned(noise_seed));
    rng.fill(noise, cv::RNG::NORMAL, 0, d.noise_sigma);
    cv::Mat g16;
    gray.convertTo(g16, CV_16S);
    g16 += noise;
    g16.convertTo(gray, CV_8U);
  }
  // Through the camera input module, so that a program drawing views (the tracker tool's
  // rating) does not load OpenCV's image input until it draws one.
  return camera::capture_module().jpeg_round_trip(gray, d.jpeg_quality);
}

}  // namespace fa::pages
