// What following a page from one frame to the next costs, on one thread: the step the
// tracking goal (3 ms at the 95th percentile) is about, measured apart from the searches
// for other pages that bench_tracker's per-frame figures include. Each case is a still
// camera on one generated view of a page (new sensor noise every frame): the tracker
// recognises the page first and then only follows it. Timings on a shared machine vary
// from run to run by a factor of up to two; the "min" of repetitions moves least:
//   bench_follow --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "platform/tracker/page_tracker.hpp"
#include "tracker/bench_scenes.hpp"

#include <opencv2/core/utility.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace fa::bench {
namespace {

constexpr int kViews = 8;
constexpr int kFramesPerView = 8;

struct Booklet {
  std::vector<cv::Mat> pages_bgr;
  std::unique_ptr<tracker::TargetDatabase> db;
  std::vector<SceneCase> views;  // goal views: the page covers 15 % to 80 % of the frame, tilt up to 60°
};

const Booklet& booklet() {
  static const Booklet b = [] {
    Booklet out;
    out.pages_bgr = booklet_pages();
    out.db = std::make_unique<tracker::TargetDatabase>(database_of(out.pages_bgr, 0));
    for (SceneCase c : random_views(200, 11)) {
      if (!in_goal(c) || c.view.coverage > 0.8) continue;
      c.spoil.occlusion = 0;
      c.spoil.blur_px = 0;
      out.views.push_back(c);
      if (int(out.views.size()) == kViews) break;
    }
    return out;
  }();
  return b;
}

void BM_FollowAPage(benchmark::State& state) {
  cv::setNumThreads(1);
  const Booklet& b = booklet();
  const SceneCase& view = b.views.at(size_t(state.range(0)));
  std::vector<cv::Mat> frames;
  for (int i = 0; i < kFramesPerView; ++i) frames.push_back(render_case(view, b.pages_bgr, i));

  tracker::TrackerOptions options;
  options.recognition_interval = 1 << 30;  // no searches for other pages: following alone
  tracker::PageTracker tracker(*b.db, options);
  double t = 0;
  size_t next = 0;
  auto step = [&] {
    t += 1.0 / 30;
    return tracker.process(frames[next++ % frames.size()], t);
  };
  for (int i = 0; i < 3; ++i) step();  // recognised, then followed
  int inliers = 0;
  for (auto _ : state) {
    const tracker::FrameResult r = step();
    if (r.recognition_ran || r.targets.size() != 1 || r.targets[0].status != tracker::TargetStatus::Tracked) {
      state.SkipWithError("the page is not followed steadily in this view");
      break;
    }
    inliers = r.targets[0].inliers;
  }
  state.SetLabel("page " + std::to_string(view.page) + ", cover " + std::to_string(int(100 * view.view.coverage)) +
                 " %, tilt " + std::to_string(int(view.view.tilt_deg)) + "°");
  state.counters["inliers"] = inliers;
}
BENCHMARK(BM_FollowAPage)
    ->DenseRange(0, kViews - 1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

}  // namespace
}  // namespace fa::bench

BENCHMARK_MAIN();
