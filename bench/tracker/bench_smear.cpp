// What finding and undoing a frame's motion smear costs, on one thread: the work a frame in
// which no search found a page pays before it is searched again. The frames are generated
// views of the booklet's pages, each smeared by 5 to 9 pixels of motion.
#include <benchmark/benchmark.h>

#include "platform/tracker/motion_blur.hpp"
#include "platform/tracker/recognizer.hpp"
#include "tracker/bench_scenes.hpp"

#include <opencv2/core/utility.hpp>

#include <vector>

namespace fa::bench {
namespace {

const std::vector<cv::Mat>& smeared_frames() {
  static const std::vector<cv::Mat> frames = [] {
    const std::vector<cv::Mat> pages_bgr = booklet_pages();
    std::vector<cv::Mat> out;
    for (const SceneCase& c : random_views(200, 13))
      if (c.spoil.blur_px >= 5 && out.size() < 8) out.push_back(render_case(c, pages_bgr, 0));
    return out;
  }();
  return frames;
}

void BM_EstimateSmear(benchmark::State& state) {
  cv::setNumThreads(1);
  const cv::Mat& frame = smeared_frames()[size_t(state.range(0))];
  for (auto _ : state) benchmark::DoNotOptimize(tracker::estimate_motion_blur(frame));
}

void BM_UndoSmear(benchmark::State& state) {
  cv::setNumThreads(1);
  const cv::Mat& frame = smeared_frames()[size_t(state.range(0))];
  const tracker::MotionBlur smear = tracker::estimate_motion_blur(frame);
  const double noise_to_signal = tracker::RecognizerOptions{}.smear_noise_to_signal;
  for (auto _ : state) benchmark::DoNotOptimize(tracker::remove_motion_blur(frame, smear, noise_to_signal));
}

BENCHMARK(BM_EstimateSmear)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoSmear)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fa::bench

BENCHMARK_MAIN();
