#include "tracker/stream_sets.hpp"

#include "make_pages/page_art.hpp"

#include <cmath>

namespace fa::bench {
namespace {

// Goal views with no cover and at most a little blur: what a camera held on a page sees.
std::vector<SceneCase> held_views(int count, int seed) {
  std::vector<SceneCase> views;
  for (int drawn = 64; int(views.size()) < count; drawn *= 2) {
    views.clear();
    for (SceneCase c : random_views(drawn, seed)) {
      if (!in_goal(c) || c.view.coverage > 0.8 || int(views.size()) >= count) continue;
      c.spoil.occlusion = 0;
      c.spoil.blur_px = std::min(c.spoil.blur_px, 3);
      views.push_back(c);
    }
  }
  return views;
}

void hold_view(Stream& s, const SceneCase& c, const std::vector<cv::Mat>& pages_bgr, int frames) {
  for (int i = 0; i < frames; ++i) {
    const int noise_seed = int(s.frames.size());
    StreamFrame f{render_case(c, pages_bgr, noise_seed), c.page, {}};
    if (c.page >= 0) f.truth = tracker::project_corners(truth_homography(c, pages_bgr[0].size()), pages_bgr[0].size());
    s.frames.push_back(std::move(f));
  }
}

void arrive(Stream& s) { s.arrivals.push_back(int(s.frames.size())); }

}  // namespace

Stream cut_stream(const std::vector<cv::Mat>& pages_bgr, int segments, int hold, int seed) {
  Stream s{"cuts", {}, {}};
  int last_page = -1;
  for (const SceneCase& c : random_views(segments * 4, 11 + seed)) {
    if (int(s.arrivals.size()) >= segments) break;
    if (!in_goal(c) || c.page == last_page) continue;
    arrive(s);
    hold_view(s, c, pages_bgr, hold);
    last_page = c.page;
  }
  return s;
}

// A few booklets held still, each turned page by page; between them the desk alone.
Stream page_turn_stream(const std::vector<cv::Mat>& pages_bgr, int segments, int hold, int seed) {
  Stream s{"page turns", {}, {}};
  const int per_view = 4;
  const std::vector<SceneCase> views = held_views((segments + per_view - 1) / per_view, 12 + seed);
  for (const SceneCase& view : views) {
    SceneCase desk = view;
    desk.page = -1;
    hold_view(s, desk, pages_bgr, hold);
    for (int k = 0; k <= per_view; ++k) {
      SceneCase c = view;
      c.page = (view.page + k) % pages::kPageCount;
      if (k > 0) arrive(s);  // the first page comes from the desk, not from a turn
      hold_view(s, c, pages_bgr, hold);
    }
  }
  return s;
}

// The camera swung from one page to the next: two frames of the page leaving, two of the
// next one arriving, each smeared by 24 to 40 pixels of motion.
Stream swing_stream(const std::vector<cv::Mat>& pages_bgr, int segments, int hold, int seed) {
  Stream s{"fast swings", {}, {}};
  std::vector<SceneCase> views = held_views(segments + 1, 13 + seed);
  cv::RNG rng(0x5a19u + unsigned(seed));
  for (size_t k = 1; k < views.size(); ++k) {
    views[k].background_seed = views[0].background_seed;
    if (views[k].page == views[k - 1].page) views[k].page = (views[k].page + 1) % pages::kPageCount;
  }
  hold_view(s, views[0], pages_bgr, hold);
  for (size_t k = 1; k < views.size(); ++k) {
    const double angle = rng.uniform(0.0, 2 * CV_PI);
    const cv::Point2d sweep(std::cos(angle) * 200, std::sin(angle) * 200);
    for (int f = 0; f < 4; ++f) {
      SceneCase c = f < 2 ? views[k - 1] : views[k];
      c.view.offset += f < 2 ? sweep * ((f + 1) / 3.0) : -sweep * ((4 - f) / 3.0);
      c.spoil.blur_px = rng.uniform(24, 41);
      c.spoil.blur_angle_deg = angle * 180 / CV_PI;
      hold_view(s, c, pages_bgr, 1);
    }
    arrive(s);
    hold_view(s, views[k], pages_bgr, hold);
  }
  return s;
}

}  // namespace fa::bench
