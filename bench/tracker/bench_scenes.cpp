/*
 * Generates the reproducible test frames and target databases the benchmarks run on. Seeded cases
 * fix a view, its degradation and a background. Rendering a case draws clutter, warps a page or
 * page-like image over it with the same homography that serves as ground truth, then degrades the
 * result. Databases put the booklet's pages first, so a target's index is its page number.
 */
#include "tracker/bench_scenes.hpp"

#include "make_pages/page_art.hpp"

#include <opencv2/core/utility.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <string>

namespace fa::bench {
namespace {

// Every page corner in front of the camera. A steep view of a large or off-centre page can
// reach behind it; no camera sees that, and the page cannot be drawn.
bool in_front_of_camera(const pages::ViewSpec& view) {
  const cv::Size page(1600, 1131);  // the booklet's double pages
  const cv::Matx33d h = pages::view_homography(page, kFrame, view);
  // The third coordinate is linear in x and y, so if it is positive at the four corners it is
  // positive over the whole page.
  for (auto [x, y] : {std::pair{0, 0}, {page.width, 0}, {page.width, page.height}, {0, page.height}})
    if ((h * cv::Vec3d(x, y, 1))[2] <= 0) return false;
  return true;
}

}  // namespace

std::vector<SceneCase> random_views(int count, int seed) {
  cv::RNG rng(0x71e00u + unsigned(seed));
  std::vector<SceneCase> cases;
  // All cases draw in turn from one generator, so adding or reordering a draw changes the cases
  // after it.
  for (int i = 0; i < count; ++i) {
    SceneCase c;
    c.page = rng.uniform(0, pages::kPageCount);
    c.view.coverage = rng.uniform(0.10, 0.90);
    c.view.tilt_deg = rng.uniform(0.0, 70.0);
    c.view.tilt_axis_deg = rng.uniform(0.0, 360.0);
    c.view.roll_deg = rng.uniform(0.0, 360.0);
    // Larger pages get less shift: coverage 0.25 leaves room 0.5, so offsets reach 160 px across
    // and 120 px down.
    const double room = std::max(0.0, 1.0 - std::sqrt(c.view.coverage));
    c.view.offset = {rng.uniform(-0.5, 0.5) * room * kFrame.width, rng.uniform(-0.5, 0.5) * room * kFrame.height};
    // Such views are made a little less steep, without drawing again, so every other view
    // stays as the seed makes it.
    while (c.view.tilt_deg > 0 && !in_front_of_camera(c.view)) c.view.tilt_deg = std::max(0.0, c.view.tilt_deg - 1);
    c.spoil = pages::random_degradation(rng);
    c.background_seed = rng.uniform(0, 1 << 20);
    cases.push_back(c);
  }
  return cases;
}

std::vector<SceneCase> random_distractors(int count, int seed) {
  // The shifted seed keeps distractors from repeating the views that the same seed gives
  // random_views.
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
    // Built for the shown image's own size, since distractors are smaller than booklet pages.
    const cv::Matx33d h = truth_homography(c, shown.size());
    frame = pages::render_view(shown, h, frame);
    // Covering comes before spoiling, so the cover is degraded with the page.
    if (c.spoil.occlusion > 0) pages::cover_page(frame, h, shown.size(), c.spoil.occlusion, c.background_seed);
  }
  return pages::spoil_view(frame, c.spoil, noise_seed);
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
  // Sized before the parallel loop, so each thread assigns its own slots and nothing reallocates.
  images.resize(pages_bgr.size() + extra);
  cv::parallel_for_(cv::Range(0, extra), [&](const cv::Range& r) {
    for (int i = r.start; i < r.end; ++i)
      images[pages_bgr.size() + i] = {"GEN-" + std::to_string(i), pages::draw_other_page(20000 + i, {800, 566})};
  });
  return tracker::TargetDatabase::from_images(images);
}

}  // namespace fa::bench
