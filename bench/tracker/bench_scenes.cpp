#include "tracker/bench_scenes.hpp"

#include "make_pages/page_art.hpp"

#include <opencv2/core/utility.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <string>

namespace fa::bench {
namespace {

Degradation random_spoil(cv::RNG& rng) {
  Degradation d;
  d.gamma = std::exp(rng.uniform(std::log(0.5), std::log(2.0)));
  d.noise_sigma = rng.uniform(0.0, 8.0);
  if (rng.uniform(0.0, 1.0) < 0.5) {
    d.blur_px = rng.uniform(2, 10);
    d.blur_angle_deg = rng.uniform(0.0, 180.0);
  }
  d.jpeg_quality = rng.uniform(30, 96);
  if (rng.uniform(0.0, 1.0) < 0.4) d.occlusion = rng.uniform(0.05, 0.5);
  return d;
}

void apply_gamma(cv::Mat& gray, double gamma) {
  cv::Mat lut(1, 256, CV_8U);
  for (int v = 0; v < 256; ++v) lut.at<uchar>(v) = cv::saturate_cast<uchar>(255.0 * std::pow(v / 255.0, gamma));
  cv::LUT(gray, lut, gray);
}

void apply_motion_blur(cv::Mat& gray, int length, double angle_deg) {
  cv::Mat kernel(length | 1, length | 1, CV_32F, cv::Scalar(0));
  const cv::Point2f c(kernel.cols / 2.0f, kernel.rows / 2.0f);
  const cv::Point2f d(float(std::cos(angle_deg * CV_PI / 180) * length / 2),
                      float(std::sin(angle_deg * CV_PI / 180) * length / 2));
  cv::line(kernel, c - d, c + d, cv::Scalar(1.0), 1, cv::LINE_AA);
  kernel /= cv::sum(kernel)[0];
  cv::filter2D(gray, gray, -1, kernel);
}

void apply_occlusion(cv::Mat& bgr, const cv::Matx33d& h, cv::Size page, double share, int seed) {
  // A hand-like block of clutter over one side of the page.
  cv::RNG rng(0x0cc000u + unsigned(seed));
  const double fx = rng.uniform(0.0, 1.0) < 0.5 ? share : 1.0, fy = fx == 1.0 ? share : 1.0;
  const double x0 = rng.uniform(0.0, 1.0 - fx), y0 = rng.uniform(0.0, 1.0 - fy);
  std::vector<cv::Point> quad;
  for (auto [u, v] : {std::pair{x0, y0}, {x0 + fx, y0}, {x0 + fx, y0 + fy}, {x0, y0 + fy}}) {
    cv::Vec3d p = h * cv::Vec3d(u * page.width, v * page.height, 1);
    quad.emplace_back(int(p[0] / p[2]), int(p[1] / p[2]));
  }
  cv::Mat clutter = pages::clutter_background(seed + 5000, bgr.size());
  cv::Mat mask(bgr.size(), CV_8U, cv::Scalar(0));
  cv::fillConvexPoly(mask, quad, cv::Scalar(255));
  clutter.copyTo(bgr, mask);
}

// Every page corner in front of the camera. A steep view of a large or off-centre page can
// reach behind it; no camera sees that, and the page cannot be drawn.
bool in_front_of_camera(const pages::ViewSpec& view) {
  const cv::Size page(1600, 1131);  // the booklet's double pages
  const cv::Matx33d h = pages::view_homography(page, kFrame, view);
  for (auto [x, y] : {std::pair{0, 0}, {page.width, 0}, {page.width, page.height}, {0, page.height}})
    if ((h * cv::Vec3d(x, y, 1))[2] <= 0) return false;
  return true;
}

}  // namespace

std::vector<SceneCase> random_views(int count, int seed) {
  cv::RNG rng(0x71e00u + unsigned(seed));
  std::vector<SceneCase> cases;
  for (int i = 0; i < count; ++i) {
    SceneCase c;
    c.page = rng.uniform(0, pages::kPageCount);
    c.view.coverage = rng.uniform(0.10, 0.90);
    c.view.tilt_deg = rng.uniform(0.0, 70.0);
    c.view.tilt_axis_deg = rng.uniform(0.0, 360.0);
    c.view.roll_deg = rng.uniform(0.0, 360.0);
    const double room = std::max(0.0, 1.0 - std::sqrt(c.view.coverage));
    c.view.offset = {rng.uniform(-0.5, 0.5) * room * kFrame.width, rng.uniform(-0.5, 0.5) * room * kFrame.height};
    // Such views are made a little less steep, without drawing again, so every other view
    // stays as the seed makes it.
    while (c.view.tilt_deg > 0 && !in_front_of_camera(c.view)) c.view.tilt_deg = std::max(0.0, c.view.tilt_deg - 1);
    c.spoil = random_spoil(rng);
    c.background_seed = rng.uniform(0, 1 << 20);
    cases.push_back(c);
  }
  return cases;
}

std::vector<SceneCase> random_distractors(int count, int seed) {
  std::vector<SceneCase> cases = random_views(count, seed + 999);
  for (size_t i = 0; i < cases.size(); ++i) {
    cases[i].page = -1;
    cases[i].distractor_seed = i % 3 == 0 ? -1 : int(i);  // a third show clutter only
  }
  return cases;
}

cv::Matx33d truth_homography(const SceneCase& c, cv::Size page) { return pages::view_homography(page, kFrame, c.view); }

cv::Mat render_case(const SceneCase& c, const std::vector<cv::Mat>& pages_bgr, int noise_seed) {
  cv::Mat frame = pages::clutter_background(c.background_seed, kFrame);
  cv::Mat shown;
  if (c.page >= 0)
    shown = pages_bgr[c.page];
  else if (c.distractor_seed >= 0)
    shown = pages::draw_other_page(10000 + c.distractor_seed, {800, 566});
  if (!shown.empty()) {
    const cv::Matx33d h = truth_homography(c, shown.size());
    frame = pages::render_view(shown, h, frame);
    if (c.spoil.occlusion > 0) apply_occlusion(frame, h, shown.size(), c.spoil.occlusion, c.background_seed);
  }
  cv::Mat gray;
  cv::cvtColor(frame, gray, cv::COLOR_BGR2GRAY);
  apply_gamma(gray, c.spoil.gamma);
  if (c.spoil.blur_px > 1) apply_motion_blur(gray, c.spoil.blur_px, c.spoil.blur_angle_deg);
  if (c.spoil.noise_sigma > 0) {
    cv::Mat noise(gray.size(), CV_16S);
    cv::RNG rng(0x9015e0u + unsigned(noise_seed));
    rng.fill(noise, cv::RNG::NORMAL, 0, c.spoil.noise_sigma);
    cv::Mat g16;
    gray.convertTo(g16, CV_16S);
    g16 += noise;
    g16.convertTo(gray, CV_8U);
  }
  std::vector<uchar> jpeg;
  cv::imencode(".jpg", gray, jpeg, {cv::IMWRITE_JPEG_QUALITY, c.spoil.jpeg_quality});
  return cv::imdecode(jpeg, cv::IMREAD_GRAYSCALE);
}

bool in_goal(const SceneCase& c) { return c.view.coverage >= 0.15 && c.view.tilt_deg <= 60; }

std::vector<cv::Mat> booklet_pages() {
  std::vector<cv::Mat> pages(pages::kPageCount);
  cv::parallel_for_(cv::Range(0, pages::kPageCount), [&](const cv::Range& r) {
    for (int i = r.start; i < r.end; ++i) pages[i] = pages::draw_double_page(i);
  });
  return pages;
}

tracker::TargetDatabase database_of(const std::vector<cv::Mat>& pages_bgr, int extra) {
  std::vector<std::pair<std::string, cv::Mat>> images;
  for (int i = 0; i < int(pages_bgr.size()); ++i) images.emplace_back(pages::target_name(i), pages_bgr[i]);
  images.resize(pages_bgr.size() + extra);
  cv::parallel_for_(cv::Range(0, extra), [&](const cv::Range& r) {
    for (int i = r.start; i < r.end; ++i)
      images[pages_bgr.size() + i] = {"GEN-" + std::to_string(i), pages::draw_other_page(20000 + i, {800, 566})};
  });
  return tracker::TargetDatabase::from_images(images);
}

}  // namespace fa::bench
