// What recognising a page costs. BM_ConsensusFit against OpenCV's fits: the robust fit of a
// template alignment on 200 followed points of which a share agree (a right view nearly all,
// a rival page's view a few, a view of no page hardly any). BM_RecognizeFrames: recognition,
// each frame on its own (as bench_tracker's single-frame pass), of a fixed set of 40 goal
// and other views and 24 frames with no page (the default run's mix), with 1 and 2 threads;
// the counters give the median and the 95th percentile per frame, in milliseconds.
//   bench_recognition --benchmark_filter=Frames
#include <benchmark/benchmark.h>

#include "platform/tracker/homography_consensus.hpp"
#include "platform/tracker/page_tracker.hpp"
#include "tracker/bench_scenes.hpp"

#include <opencv2/calib3d.hpp>
#include <opencv2/core/utility.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace fa::bench {
namespace {

struct PointPairs {
  std::vector<cv::Point2f> from, to;
};

PointPairs pairs(int count, double agreeing_share) {
  cv::RNG rng(0x5eed);
  const cv::Matx33d h(1.02, 0.03, 4.0, -0.02, 0.98, -3.0, 2e-5, -1e-5, 1.0);
  PointPairs p;
  for (int i = 0; i < count; ++i) {
    const cv::Point2f a(rng.uniform(0.f, 400.f), rng.uniform(0.f, 300.f));
    cv::Point2f b(rng.uniform(0.f, 400.f), rng.uniform(0.f, 300.f));
    if (rng.uniform(0.0, 1.0) < agreeing_share) {
      const cv::Vec3d q = h * cv::Vec3d(a.x, a.y, 1);
      b = cv::Point2f(float(q[0] / q[2] + rng.gaussian(0.6)), float(q[1] / q[2] + rng.gaussian(0.6)));
    }
    p.from.push_back(a);
    p.to.push_back(b);
  }
  return p;
}

enum Fitter { kOpenCvRansac, kConsensus, kOpenCvRho };

// Arguments: the fit, and the share of agreeing points in percent.
void BM_ConsensusFit(benchmark::State& state) {
  const PointPairs p = pairs(200, double(state.range(1)) / 100);
  std::vector<uchar> mask;
  for (auto _ : state) {
    switch (Fitter(state.range(0))) {
      case kOpenCvRansac:
        benchmark::DoNotOptimize(cv::findHomography(p.from, p.to, cv::RANSAC, 2.0, mask, 500, 0.995));
        break;
      case kConsensus:
        benchmark::DoNotOptimize(tracker::fit_homography_by_consensus(p.from, p.to, 2.0, 500, 0.995, mask));
        break;
      case kOpenCvRho:
        benchmark::DoNotOptimize(cv::findHomography(p.from, p.to, cv::RHO, 2.0, mask, 500, 0.995));
        break;
    }
  }
  static const char* const names[] = {"OpenCV RANSAC", "consensus", "OpenCV RHO"};
  state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_ConsensusFit)
    ->ArgsProduct({{kOpenCvRansac, kConsensus, kOpenCvRho}, {5, 30, 90}})
    ->Unit(benchmark::kMicrosecond);

struct FrameSet {
  std::unique_ptr<tracker::TargetDatabase> db;
  std::vector<cv::Mat> frames;
};

const FrameSet& frame_set() {
  static const FrameSet set = [] {
    FrameSet out;
    const std::vector<cv::Mat> pages_bgr = booklet_pages();
    out.db = std::make_unique<tracker::TargetDatabase>(database_of(pages_bgr, 0));
    for (const SceneCase& c : random_views(40, 1)) out.frames.push_back(render_case(c, pages_bgr, 0));
    for (const SceneCase& c : random_distractors(24, 2)) out.frames.push_back(render_case(c, pages_bgr, 0));
    return out;
  }();
  return set;
}

double quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5))];
}

// Argument: the threads recognition may use.
void BM_RecognizeFrames(benchmark::State& state) {
  const FrameSet& set = frame_set();
  cv::setNumThreads(int(state.range(0)));
  tracker::PageTracker tracker(*set.db);
  std::vector<double> ms;
  for (auto _ : state)
    for (const cv::Mat& frame : set.frames) {
      tracker.reset();
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(tracker.process(frame, 0));
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  state.counters["median_ms"] = quantile(ms, 0.5);
  state.counters["p95_ms"] = quantile(ms, 0.95);
}
BENCHMARK(BM_RecognizeFrames)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace fa::bench

BENCHMARK_MAIN();
