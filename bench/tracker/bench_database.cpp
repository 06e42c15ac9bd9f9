// What a large target database costs: building 1,000 targets (the booklet's 19 pages and
// 981 generated page-like ones) on the threads OpenCV is given, loading the same database
// again from its cache, and the memory each leaves resident. Pin it to two cores to compare
// with the README (`taskset -c 0,1 bench_database`); each case runs once, as a user's start
// does, so run the program a few times; `--benchmark_filter=Recognition` measures
// recognition with the 1,000 targets against the booklet's 19. "resident_MiB" is what the process holds for the
// database: its resident size with the database, less its size before, once the allocator
// has given back what it freed; "CPU" is the processor time of all its threads.
// BM_IndexLookUp times the feature index alone on one thread: the nearest descriptors of the
// features of 80 goal views (800 a view, as a first search asks), among the 19 targets'
// descriptors and among the 1,000's. `FA_BENCH_DATABASE_FOLDER=DIR` keeps the folder of PNGs
// and its cache in DIR (made there if missing), so a profiler can load it again and again.
#include <benchmark/benchmark.h>

#include "make_pages/page_art.hpp"
#include "platform/tracker/feature_extraction.hpp"
#include "platform/tracker/page_tracker.hpp"
#include "platform/tracker/target_database.hpp"
#include "tracker/bench_scenes.hpp"

#include <malloc.h>
#include <unistd.h>

#include <opencv2/core/utility.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace fa::bench {
namespace {

constexpr int kTargets = 1000;

using Images = std::vector<std::pair<std::string, cv::Mat>>;

// Gray images, as the database keeps them: a tenth of the memory of the colour ones, which
// would otherwise crowd what is measured.
const Images& large_set() {
  static const Images images = [] {
    const std::vector<cv::Mat> pages = booklet_pages();
    const int extra = kTargets - int(pages.size());
    Images out(pages.size() + extra);
    cv::parallel_for_(cv::Range(0, int(out.size())), [&](const cv::Range& r) {
      for (int i = r.start; i < r.end; ++i) {
        const bool page = i < int(pages.size());
        const cv::Mat colour = page ? pages[i] : pages::draw_other_page(20000 + i - int(pages.size()), {800, 566});
        cv::Mat gray;
        cv::cvtColor(colour, gray, cv::COLOR_BGR2GRAY);
        out[i] = {page ? pages::target_name(i) : "GEN-" + std::to_string(i - int(pages.size())), gray};
      }
    });
    return out;
  }();
  return images;
}

double resident_mib() {
  malloc_trim(0);
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

void report(benchmark::State& state, const tracker::TargetDatabase& db, double resident_before) {
  state.counters["resident_MiB"] = resident_mib() - resident_before;
  state.counters["targets"] = double(db.targets().size());
  state.counters["features"] = double(db.index().size());
  state.counters["threads"] = cv::getNumThreads();
}

void BM_BuildLargeDatabase(benchmark::State& state) {
  const Images& images = large_set();
  cv::setNumThreads(-1);  // every core the process may run on
  for (auto _ : state) {
    const double before = resident_mib();
    auto db = std::make_unique<tracker::TargetDatabase>(tracker::TargetDatabase::from_images(images));
    state.PauseTiming();
    report(state, *db, before);
    db.reset();  // freeing it is not part of the build
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildLargeDatabase)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->MeasureProcessCPUTime();

// A folder of the same images as PNG files, and its cache, made once (and removed, unless
// it was given).
struct CachedFolder {
  std::filesystem::path folder, cache;
  bool kept = false;
  CachedFolder() {
    const char* given = std::getenv("FA_BENCH_DATABASE_FOLDER");
    kept = given && *given;
    folder = kept ? std::filesystem::path(given)
                  : std::filesystem::temp_directory_path() / ("fa-bench-database-" + std::to_string(getpid()));
    cache = folder / "targets.cache";
    if (kept && std::filesystem::exists(cache)) return;
    std::filesystem::create_directories(folder);
    const Images& images = large_set();
    cv::parallel_for_(cv::Range(0, int(images.size())), [&](const cv::Range& r) {
      for (int i = r.start; i < r.end; ++i)
        cv::imwrite((folder / (images[i].first + ".png")).string(), images[i].second, {cv::IMWRITE_PNG_COMPRESSION, 1});
    });
    tracker::DatabaseOptions options;
    options.cache_file = cache;
    tracker::TargetDatabase::from_folder(folder, options);
  }
  ~CachedFolder() {
    if (kept) return;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

const CachedFolder& cached_folder() {
  static const CachedFolder made;
  return made;
}

void BM_LoadLargeDatabaseFromCache(benchmark::State& state) {
  cv::setNumThreads(-1);  // every core the process may run on
  const CachedFolder& made = cached_folder();
  tracker::DatabaseOptions options;
  options.cache_file = made.cache;
  for (auto _ : state) {
    const double before = resident_mib();
    auto db = std::make_unique<tracker::TargetDatabase>(tracker::TargetDatabase::from_folder(made.folder, options));
    state.PauseTiming();
    if (db->cache_use() != tracker::CacheUse::Loaded)
      state.SkipWithError(("cache not used: " + db->cache_note()).c_str());
    report(state, *db, before);
    db.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadLargeDatabaseFromCache)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// Recognition on one thread with the 1,000 targets against the booklet's 19, frame by frame
// on the same goal views (a fresh start each frame, so every frame is a search), the two
// databases in turn. The goal is a median at most 1.5 times the booklet's.
void BM_RecognitionWithLargeDatabase(benchmark::State& state) {
  cv::setNumThreads(-1);
  tracker::DatabaseOptions options;
  options.cache_file = cached_folder().cache;
  const auto big = tracker::TargetDatabase::from_folder(cached_folder().folder, options);
  const std::vector<cv::Mat> pages = booklet_pages();
  const auto small = database_of(pages, 0);
  std::vector<cv::Mat> frames;
  std::vector<int> shown;
  for (const SceneCase& c : random_views(200, 1)) {
    if (!in_goal(c)) continue;
    frames.push_back(render_case(c, pages, int(frames.size())));
    shown.push_back(c.page);
    if (frames.size() == size_t(state.range(0))) break;
  }
  cv::setNumThreads(1);
  tracker::PageTracker small_tracker(small), big_tracker(big);
  std::vector<double> small_ms, big_ms;
  int right = 0, wrong = 0;
  auto timed = [](tracker::PageTracker& t, const cv::Mat& frame, std::vector<double>& ms) {
    t.reset();
    const auto start = std::chrono::steady_clock::now();
    tracker::FrameResult r = t.process(frame, 0);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    return r;
  };
  for (auto _ : state) {
    for (size_t i = 0; i < frames.size(); ++i) {
      timed(small_tracker, frames[i], small_ms);
      for (const auto& seen : timed(big_tracker, frames[i], big_ms).targets) {
        if (seen.status == tracker::TargetStatus::Extended) continue;
        (seen.name == pages::target_name(shown[i]) ? right : wrong)++;
      }
    }
  }
  auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  auto mean = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0) / double(v.size()); };
  state.counters["small_median_ms"] = median(small_ms);
  state.counters["large_median_ms"] = median(big_ms);
  state.counters["ratio_of_medians"] = median(big_ms) / median(small_ms);
  state.counters["ratio_of_means"] = mean(big_ms) / mean(small_ms);
  state.counters["right_pct"] = 100.0 * right / double(frames.size());
  state.counters["wrong"] = wrong;
}
BENCHMARK(BM_RecognitionWithLargeDatabase)->Arg(80)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The features of the first `count` goal views, one matrix of descriptors each.
std::vector<cv::Mat> goal_view_descriptors(const std::vector<cv::Mat>& pages, int count) {
  std::vector<cv::Mat> out;
  for (const SceneCase& c : random_views(200, 1)) {
    if (!in_goal(c)) continue;
    out.push_back(tracker::extract_features(render_case(c, pages, int(out.size())), 800, 8).descriptors);
    if (int(out.size()) == count) break;
  }
  return out;
}

// The feature index's look-up alone, on one thread, as a first search asks it: the booklet's
// 19 targets (0) or the 1,000 (1).
void BM_IndexLookUp(benchmark::State& state) {
  cv::setNumThreads(-1);
  const std::vector<cv::Mat> pages = booklet_pages();
  std::unique_ptr<tracker::TargetDatabase> db;
  if (state.range(0) == 0) {
    db = std::make_unique<tracker::TargetDatabase>(database_of(pages, 0));
  } else {
    tracker::DatabaseOptions options;
    options.cache_file = cached_folder().cache;
    db = std::make_unique<tracker::TargetDatabase>(
        tracker::TargetDatabase::from_folder(cached_folder().folder, options));
  }
  const std::vector<cv::Mat> queries = goal_view_descriptors(pages, 80);
  cv::setNumThreads(1);
  size_t found = 0, rows = 0;
  for (auto _ : state)
    for (const cv::Mat& q : queries) {
      const auto all = db->index().nearest_all(q, 80);
      for (const auto& m : all) found += size_t(m.count);
      rows += size_t(q.rows);
    }
  state.counters["s_per_query"] = benchmark::Counter(
      double(rows), benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
  state.counters["matches_per_query"] = double(found) / double(rows);
}
BENCHMARK(BM_IndexLookUp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace fa::bench

BENCHMARK_MAIN();
