// Evaluates recognition and tracking on generated views of the booklet's pages whose
// homographies are known, against a plain brute-force baseline. Prints tables per
// difficulty bin. `--full` runs more cases; `--quick` fewer (for a smoke run); `--seed N`
// draws other views than the fixed evaluation set, to check that a change did not just
// fit that set; `--views N` and `--distractors N` set their numbers, and `--pick I,J,...` keeps
// only the views at those places of the set, each as it is in the whole set; `--accuracy` runs
// only the tracker's single-frame pass and lists the goal views it missed (quick to repeat while
// tuning, on the missed views alone with `--pick`);
// `--tracking` runs only the tracker's clips and times the frames it follows a page through,
// then plays them at a live camera's pace with the searches in the background; `--streams`
// runs only the streams of cuts, page turns and fast swings (tracker/stream_sets.hpp), which
// the other runs end with.
#include "make_pages/page_art.hpp"
#include "tracker/baseline_recognizer.hpp"
#include "tracker/bench_scenes.hpp"
#include "tracker/stream_eval.hpp"

#include "platform/tracker/page_tracker.hpp"

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <numeric>
#include <string>
#include <thread>

namespace fa::bench {
namespace {

using Clock = std::chrono::steady_clock;
using tracker::Corners;

struct Sizes {
  int views = 100, distractors = 60, clips = 3, clip_frames = 30, baseline_clip_frames = 12, big_db = 1000,
      big_db_views = 80, baseline_distractors = 30, baseline_timing_views = 20, baseline_views = 100,
      stream_segments = 24;
};

struct Settings {
  Sizes sizes;
  int seed = 0;  // added to the generator's fixed seeds
  bool accuracy_only = false;
  bool tracking_only = false;
  bool streams_only = false;
  std::vector<size_t> picked_views;  // empty: all
};

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double quantile(std::vector<double> v, double q) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(q * (v.size() - 1) + 0.5))];
}

double mean_of(const std::vector<double>& v) {
  return v.empty() ? NAN : std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
}

double mean_corner_error(const Corners& a, const Corners& b) {
  double s = 0;
  for (int i = 0; i < 4; ++i) s += std::hypot(a[i].x - b[i].x, a[i].y - b[i].y);
  return s / 4;
}

// One method's outcome on one frame.
struct Outcome {
  bool right = false, wrong = false;
  double corner_error = NAN;
  double ms = 0;
  bool recognition = true;
  Corners corners{};
};

struct Tally {
  int frames = 0, right = 0, wrong = 0;
  std::vector<double> errors;
  void add(const Outcome& o) {
    ++frames;
    right += o.right;
    wrong += o.wrong;
    if (o.right) errors.push_back(o.corner_error);
  }
};

struct Method {
  const char* name;
  std::function<Outcome(const cv::Mat&, int page, const Corners& truth, double t)> run;
  std::function<void()> reset;
};

Outcome judge(const std::vector<std::pair<int, cv::Matx33d>>& found, int page, const Corners& truth, cv::Size size) {
  Outcome o;
  for (const auto& [t, h] : found) {
    if (t == page) {
      o.right = true;
      o.corners = tracker::project_corners(h, size);
      o.corner_error = mean_corner_error(o.corners, truth);
    } else {
      o.wrong = true;
    }
  }
  return o;
}

Method ours(const tracker::TargetDatabase& db, tracker::PageTracker& pt) {
  return {"tracker",
          [&db, &pt](const cv::Mat& gray, int page, const Corners& truth, double t) {
            const auto start = Clock::now();
            const tracker::FrameResult r = pt.process(gray, t);
            const double ms = ms_since(start);
            std::vector<std::pair<int, cv::Matx33d>> found;
            for (const auto& target : r.targets) {
              if (target.status == tracker::TargetStatus::Extended) continue;
              for (int i = 0; i < int(db.targets().size()); ++i)
                if (db.targets()[i].name == target.name) found.emplace_back(i, target.homography);
            }
            Outcome o = judge(found, page, truth, db.targets()[0].image_size);
            o.ms = ms;
            o.recognition = r.recognition_ran;
            return o;
          },
          [&pt] { pt.reset(); }};
}

Method baseline(const tracker::TargetDatabase& db, const BaselineRecognizer& recognizer) {
  return {"baseline",
          [&db, &recognizer](const cv::Mat& gray, int page, const Corners& truth, double) {
            const auto start = Clock::now();
            const BaselineResult r = recognizer.recognize(gray);
            const double ms = ms_since(start);
            std::vector<std::pair<int, cv::Matx33d>> found;
            if (r.target >= 0) found.emplace_back(r.target, r.homography);
            Outcome o = judge(found, page, truth, db.targets()[0].image_size);
            o.ms = ms;
            return o;
          },
          [] {}};
}

struct Bin {
  const char* name;
  std::function<bool(const SceneCase&)> holds;
};

bool blurred(const SceneCase& c) { return c.spoil.blur_px >= 5; }
bool compressed(const SceneCase& c) { return c.spoil.jpeg_quality < 50; }
bool occluded(const SceneCase& c) { return c.spoil.occlusion >= 0.25; }
bool extreme_gamma(const SceneCase& c) { return c.spoil.gamma < 0.7 || c.spoil.gamma > 1.5; }
bool noisy(const SceneCase& c) { return c.spoil.noise_sigma >= 6; }

// The goal holds in every noise bin: the goal views alone in each.
template <bool (*noise)(const SceneCase&)>
bool goal_and(const SceneCase& c) {
  return in_goal(c) && noise(c);
}

const std::vector<Bin>& bins() {
  static const std::vector<Bin> b = {
      {"goal: cover>=15% tilt<=60", in_goal},
      {"cover 10-15%", [](const SceneCase& c) { return c.view.coverage < 0.15; }},
      {"cover 15-30%", [](const SceneCase& c) { return c.view.coverage >= 0.15 && c.view.coverage < 0.3; }},
      {"cover 30-60%", [](const SceneCase& c) { return c.view.coverage >= 0.3 && c.view.coverage < 0.6; }},
      {"cover 60-90%", [](const SceneCase& c) { return c.view.coverage >= 0.6; }},
      {"tilt 0-30", [](const SceneCase& c) { return c.view.tilt_deg < 30; }},
      {"tilt 30-45", [](const SceneCase& c) { return c.view.tilt_deg >= 30 && c.view.tilt_deg < 45; }},
      {"tilt 45-60", [](const SceneCase& c) { return c.view.tilt_deg >= 45 && c.view.tilt_deg <= 60; }},
      {"tilt 60-70", [](const SceneCase& c) { return c.view.tilt_deg > 60; }},
      {"blur >= 5 px", blurred},
      {"jpeg q < 50", compressed},
      {"occluded 25-50%", occluded},
      {"gamma < 0.7 or > 1.5", extreme_gamma},
      {"goal, blur >= 5 px", goal_and<blurred>},
      {"goal, jpeg q < 50", goal_and<compressed>},
      {"goal, occluded 25-50%", goal_and<occluded>},
      {"goal, gamma extremes", goal_and<extreme_gamma>},
      {"goal, noise sigma >= 6", goal_and<noisy>},
  };
  return b;
}

struct Frames {
  std::vector<SceneCase> cases;
  std::vector<cv::Mat> gray;
  std::vector<Corners> truth;
  std::vector<size_t> numbers;  // each case's place in the set it was drawn from
};

// `picked` (if not empty) keeps only the cases at those places, rendered as in the whole set.
Frames render_all(const std::vector<SceneCase>& cases, const std::vector<cv::Mat>& pages_bgr,
                  const std::vector<size_t>& picked = {}) {
  Frames f;
  for (size_t i = 0; i < cases.size(); ++i)
    if (picked.empty() || std::find(picked.begin(), picked.end(), i) != picked.end()) {
      f.cases.push_back(cases[i]);
      f.numbers.push_back(i);
    }
  f.gray.resize(f.cases.size());
  f.truth.resize(f.cases.size());
  cv::parallel_for_(cv::Range(0, int(f.cases.size())), [&](const cv::Range& r) {
    for (int i = r.start; i < r.end; ++i) {
      f.gray[i] = render_case(f.cases[i], pages_bgr, int(f.numbers[i]));
      if (f.cases[i].page >= 0)
        f.truth[i] = tracker::project_corners(truth_homography(f.cases[i], pages_bgr[0].size()), pages_bgr[0].size());
    }
  });
  return f;
}

void first_frames(Frames& f, size_t count) {
  f.cases.resize(std::min(f.cases.size(), count));
  f.gray.resize(f.cases.size());
  f.truth.resize(f.cases.size());
  f.numbers.resize(f.cases.size());
}

struct SingleResult {
  std::vector<Tally> bins;
  Tally distractors;
  std::vector<double> ms;
  std::vector<size_t> missed;       // views where the right page was not found
  std::vector<size_t> false_finds;  // distractors a page was found in
};

SingleResult run_single(Method& m, const Frames& views, const Frames& distractors) {
  SingleResult r;
  r.bins.resize(bins().size());
  for (size_t i = 0; i < views.cases.size(); ++i) {
    m.reset();
    const Outcome o = m.run(views.gray[i], views.cases[i].page, views.truth[i], 0);
    r.ms.push_back(o.ms);
    if (!o.right) r.missed.push_back(i);
    for (size_t b = 0; b < bins().size(); ++b)
      if (bins()[b].holds(views.cases[i])) r.bins[b].add(o);
  }
  for (size_t i = 0; i < distractors.cases.size(); ++i) {
    m.reset();
    const Outcome o = m.run(distractors.gray[i], -1, {}, 0);
    r.distractors.frames++;
    r.distractors.wrong += o.wrong;
    if (o.wrong) r.false_finds.push_back(i);
    r.ms.push_back(o.ms);
  }
  return r;
}

struct ClipResult {
  Tally tally;
  std::vector<double> first_frames, jitter, recognition_ms, tracking_ms;
  std::vector<double> after_first_ms;  // every frame from the first recognition on
};

// A clip: a still camera (the same view, new sensor noise each frame) or a moving one.
std::vector<SceneCase> clip_cases(const SceneCase& start, bool moving, int frames, int seed) {
  cv::RNG rng(0xc11b0u + unsigned(seed));
  std::vector<SceneCase> clip;
  SceneCase end = start;
  if (moving) {
    end.view.offset += cv::Point2d(rng.uniform(-60.0, 60.0), rng.uniform(-45.0, 45.0));
    end.view.roll_deg += rng.uniform(-25.0, 25.0);
    end.view.tilt_deg = std::clamp(start.view.tilt_deg + rng.uniform(-15.0, 15.0), 0.0, 60.0);
    end.view.coverage = std::clamp(start.view.coverage * rng.uniform(0.7, 1.4), 0.15, 0.8);
  }
  for (int i = 0; i < frames; ++i) {
    const double a = moving ? double(i) / (frames - 1) : 0.0;
    SceneCase c = start;
    c.view.offset = start.view.offset * (1 - a) + end.view.offset * a;
    c.view.roll_deg = start.view.roll_deg * (1 - a) + end.view.roll_deg * a;
    c.view.tilt_deg = start.view.tilt_deg * (1 - a) + end.view.tilt_deg * a;
    c.view.coverage = start.view.coverage * (1 - a) + end.view.coverage * a;
    clip.push_back(c);
  }
  return clip;
}

double corner_jitter(const std::vector<Corners>& seen) {
  if (seen.size() < 3) return NAN;
  double total = 0;
  for (int k = 0; k < 4; ++k) {
    double mx = 0, my = 0;
    for (const auto& c : seen) mx += c[k].x, my += c[k].y;
    mx /= seen.size(), my /= seen.size();
    double v = 0;
    for (const auto& c : seen) v += std::pow(c[k].x - mx, 2) + std::pow(c[k].y - my, 2);
    total += std::sqrt(v / seen.size());
  }
  return total / 4;
}

// `max_frames` limits each clip (the baseline recognises every frame afresh and is slow).
// `paced` hands the frames over at 30 a second, as a live camera does, instead of at once.
ClipResult run_clips(Method& m, const std::vector<Frames>& clips, const std::vector<bool>& still, size_t max_frames,
                     bool paced = false) {
  ClipResult r;
  for (size_t c = 0; c < clips.size(); ++c) {
    m.reset();
    int first = -1;
    std::vector<Corners> seen;
    const auto clip_start = Clock::now();
    for (size_t i = 0; i < std::min(max_frames, clips[c].gray.size()); ++i) {
      if (paced) std::this_thread::sleep_until(clip_start + std::chrono::microseconds(33333 * i));
      const Outcome o = m.run(clips[c].gray[i], clips[c].cases[i].page, clips[c].truth[i], i / 30.0);
      r.tally.add(o);
      (o.recognition ? r.recognition_ms : r.tracking_ms).push_back(o.ms);
      if (first >= 0 || o.right) r.after_first_ms.push_back(o.ms);
      if (o.right && first < 0) first = int(i);
      // Jitter once the view has settled (a few frames after the first recognition).
      if (o.right && still[c] && first >= 0 && int(i) >= first + 3) seen.push_back(o.corners);
    }
    r.first_frames.push_back(first < 0 ? NAN : first + 1);
    if (still[c]) r.jitter.push_back(corner_jitter(seen));
  }
  return r;
}

void print_accuracy(const char* method, const SingleResult& s) {
  std::printf("\n== %s: single frames (fresh start each frame) ==\n", method);
  std::printf("%-26s %6s %8s %8s %12s\n", "bin", "frames", "right%", "wrong", "corner err");
  for (size_t b = 0; b < bins().size(); ++b) {
    const Tally& t = s.bins[b];
    std::printf("%-26s %6d %7.1f%% %8d %9.2f px\n", bins()[b].name, t.frames,
                t.frames ? 100.0 * t.right / t.frames : 0.0, t.wrong, quantile(t.errors, 0.5));
  }
  std::printf("%-26s %6d %8s %8d  (%.2f%% false)\n", "distractors", s.distractors.frames, "-", s.distractors.wrong,
              s.distractors.frames ? 100.0 * s.distractors.wrong / s.distractors.frames : 0.0);
}

void print_missed_goal_views(const SingleResult& s, const Frames& views) {
  std::printf("\nmissed goal views (index page cover tilt blur occlusion jpeg gamma noise):\n");
  for (size_t i : s.missed)
    if (in_goal(views.cases[i])) {
      const SceneCase& c = views.cases[i];
      std::printf("  %4zu p%-2d %4.2f %4.1f %d %4.2f %2d %4.2f %3.1f\n", views.numbers[i], c.page, c.view.coverage,
                  c.view.tilt_deg, c.spoil.blur_px, c.spoil.occlusion, c.spoil.jpeg_quality, c.spoil.gamma,
                  c.spoil.noise_sigma);
    }
}

void print_false_finds(const SingleResult& s) {
  if (s.false_finds.empty()) return;
  std::printf("distractors a page was found in (index):");
  for (size_t i : s.false_finds) std::printf(" %zu", i);
  std::printf("\n");
}

void print_clips(const char* method, const ClipResult& c) {
  std::printf(
      "%-10s clips: right %.1f%% of %d frames, wrong %d, corner err %.2f px, first recognition after %.1f frames "
      "(median), jitter %.3f px (median of still clips, max %.3f)\n",
      method, 100.0 * c.tally.right / std::max(1, c.tally.frames), c.tally.frames, c.tally.wrong,
      quantile(c.tally.errors, 0.5), quantile(c.first_frames, 0.5), quantile(c.jitter, 0.5), quantile(c.jitter, 1.0));
}

void print_times_header() {
  std::printf("\ntimes per frame (ms)        recognition           tracking\n");
  std::printf("%-10s %7s %10s %10s %12s %10s %8s\n", "method", "threads", "median", "p95", "median", "p95", "frames");
}

void print_times(const char* method, int threads, const std::vector<double>& recognition,
                 const std::vector<double>& tracking) {
  std::printf("%-10s %7d %10.2f %10.2f %12.2f %10.2f %8zu\n", method, threads, quantile(recognition, 0.5),
              quantile(recognition, 0.95), quantile(tracking, 0.5), quantile(tracking, 0.95), tracking.size());
}

}  // namespace
}  // namespace fa::bench

namespace fa::bench {
namespace {

bool parse_settings(int argc, char** argv, Settings& out) {
  for (int i = 1; i < argc; ++i) {
    const bool has_value = i + 1 < argc;
    if (!std::strcmp(argv[i], "--full"))
      out.sizes = {3000, 2000, 40, 40, 12, 1000, 300, 300, 40, 500, 90};
    else if (!std::strcmp(argv[i], "--quick"))
      out.sizes = {80, 80, 4, 20, 10, 200, 40, 40, 20, 80, 8};
    else if (!std::strcmp(argv[i], "--accuracy"))
      out.accuracy_only = true;
    else if (!std::strcmp(argv[i], "--tracking"))
      out.tracking_only = true;
    else if (!std::strcmp(argv[i], "--streams"))
      out.streams_only = true;
    else if (!std::strcmp(argv[i], "--seed") && has_value)
      out.seed = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--views") && has_value)
      out.sizes.views = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--pick") && has_value) {
      for (char* p = argv[++i]; *p;) {
        char* end = nullptr;
        const long n = std::strtol(p, &end, 10);
        if (end == p || n < 0) return false;
        out.picked_views.push_back(size_t(n));
        p = *end == ',' ? end + 1 : end;
      }
    } else if (!std::strcmp(argv[i], "--distractors") && has_value)
      out.sizes.distractors = std::max(0, std::atoi(argv[++i]));
    else
      return false;
  }
  return true;
}

// The tracker's single frames only, on one thread, with the goal views it missed.
void run_accuracy_only(const tracker::TargetDatabase& db, const Frames& views, const Frames& distractors) {
  cv::setNumThreads(1);
  tracker::PageTracker pt(db);
  Method m = ours(db, pt);
  const SingleResult s = run_single(m, views, distractors);
  print_accuracy("tracker", s);
  print_missed_goal_views(s, views);
  print_false_finds(s);
  std::printf("recognition median %.2f ms, p95 %.2f ms (1 thread)\n", quantile(s.ms, 0.5), quantile(s.ms, 0.95));
}

// Half the clips still, half moving (with milder blur and no occlusion): the frames the
// tracker follows a page through.
void make_clips(const Sizes& sizes, int seed, const std::vector<cv::Mat>& pages_bgr, std::vector<Frames>& clips,
                std::vector<bool>& still) {
  std::vector<SceneCase> starts;
  for (const auto& c : random_views(sizes.clips * 4, seed))
    if (in_goal(c) && c.view.coverage <= 0.8 && int(starts.size()) < 2 * sizes.clips) starts.push_back(c);
  for (size_t k = 0; k < starts.size(); ++k) {
    SceneCase s = starts[k];
    s.spoil.occlusion = 0;
    s.spoil.blur_px = k % 2 ? std::min(s.spoil.blur_px, 5) : 0;
    clips.push_back(render_all(clip_cases(s, k % 2 == 1, sizes.clip_frames, int(k)), pages_bgr));
    still.push_back(k % 2 == 0);
  }
}

void print_after_first(const char* how, const ClipResult& c) {
  std::printf("every frame from the first recognition on, %s: median %.2f ms, p95 %.2f ms, max %.2f ms (%zu frames)\n",
              how, quantile(c.after_first_ms, 0.5), quantile(c.after_first_ms, 0.95), quantile(c.after_first_ms, 1.0),
              c.after_first_ms.size());
}

// The clips as a live camera gives them, the tracker searching in the background: what
// each frame costs the caller from the first recognition on, searches for other pages and
// checks of the followed ones included.
void run_live_clips(const tracker::TargetDatabase& db, const std::vector<Frames>& clips, const std::vector<bool>& still,
                    const Sizes& sizes) {
  cv::setNumThreads(1);
  tracker::TrackerOptions options;
  options.background_search = true;
  tracker::PageTracker pt(db, options);
  Method m = ours(db, pt);
  const ClipResult c = run_clips(m, clips, still, size_t(sizes.clip_frames), true);
  std::printf("\n== clips at 30 frames a second, searching in the background (1 thread, and the search's own) ==\n");
  print_after_first("searching in the background", c);
  print_clips("tracker", c);
}

// The tracker's clips only, on one thread: following time, corner error and jitter.
void run_tracking_only(const tracker::TargetDatabase& db, const std::vector<Frames>& clips,
                       const std::vector<bool>& still, const Sizes& sizes) {
  cv::setNumThreads(1);
  tracker::PageTracker pt(db);
  Method m = ours(db, pt);
  const ClipResult c = run_clips(m, clips, still, size_t(sizes.clip_frames));
  print_times_header();
  print_times("tracker", 1, c.recognition_ms, c.tracking_ms);
  print_after_first("searching within the frame", c);
  print_clips("tracker", c);
  run_live_clips(db, clips, still, sizes);
}

}  // namespace
}  // namespace fa::bench

int main(int argc, char** argv) {
  using namespace fa::bench;
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // progress shows when piped to a file
  Settings settings;
  if (!parse_settings(argc, argv, settings)) {
    std::fprintf(stderr,
                 "usage: bench_tracker [--quick|--full] [--seed N] [--views N] [--pick I,J,...] "
                 "[--distractors N] [--accuracy|--tracking|--streams]\n");
    return 2;
  }
  const Sizes& sizes = settings.sizes;
  const auto t0 = Clock::now();
  const std::vector<cv::Mat> pages_bgr = booklet_pages();
  const auto build_start = Clock::now();
  const fa::tracker::TargetDatabase db = database_of(pages_bgr, 0);
  std::printf("database: %zu targets, %zu features, built in %.0f ms\n", db.targets().size(), db.index().size(),
              ms_since(build_start));

  if (settings.streams_only) {
    run_streams(db, pages_bgr, sizes.stream_segments, settings.seed);
    return 0;
  }
  std::vector<Frames> clips;
  std::vector<bool> still;
  if (settings.tracking_only) {
    make_clips(sizes, 3 + settings.seed, pages_bgr, clips, still);
    run_tracking_only(db, clips, still, sizes);
    return 0;
  }
  const BaselineRecognizer baseline_db(pages_bgr);
  const Frames views = render_all(random_views(sizes.views, 1 + settings.seed), pages_bgr, settings.picked_views);
  const Frames distractors = render_all(random_distractors(sizes.distractors, 2 + settings.seed), pages_bgr);
  if (settings.accuracy_only) {
    run_accuracy_only(db, views, distractors);
    return 0;
  }
  make_clips(sizes, 3 + settings.seed, pages_bgr, clips, still);
  std::printf("generated %zu views, %zu distractors, %zu clips in %.0f ms\n", views.cases.size(),
              distractors.cases.size(), clips.size(), ms_since(t0));

  print_times_header();
  SingleResult ours_single, base_single;
  ClipResult ours_clips, base_clips;
  for (int threads : {1, 2}) {
    cv::setNumThreads(threads);
    fa::tracker::PageTracker pt(db);
    Method m = ours(db, pt), b = baseline(db, baseline_db);
    SingleResult os = run_single(m, views, distractors);
    ClipResult oc = run_clips(m, clips, still, size_t(sizes.clip_frames));
    std::vector<double> ours_recognition = os.ms;
    ours_recognition.insert(ours_recognition.end(), oc.recognition_ms.begin(), oc.recognition_ms.end());
    print_times("tracker", threads, ours_recognition, oc.tracking_ms);
    // The baseline is slow: with two threads only its time is measured, on a few views,
    // and it sees fewer views, distractors and clip frames (a sample of its accuracy).
    Frames few = views, none, few_distractors = distractors;
    first_frames(few, size_t(threads == 2 ? sizes.baseline_timing_views : sizes.baseline_views));
    first_frames(few_distractors, size_t(sizes.baseline_distractors));
    SingleResult bs = run_single(b, few, threads == 1 ? few_distractors : none);
    ClipResult bc = threads == 1 ? run_clips(b, clips, still, size_t(sizes.baseline_clip_frames)) : ClipResult{};
    print_times("baseline", threads, bs.ms, {});
    if (threads == 1) ours_single = os, base_single = bs, ours_clips = oc, base_clips = bc;
  }
  print_accuracy("tracker", ours_single);
  print_missed_goal_views(ours_single, views);
  print_false_finds(ours_single);
  print_accuracy("baseline", base_single);
  std::printf("\n== clips (%zu, %d frames each, the baseline's first %d; half still, half moving) ==\n", clips.size(),
              sizes.clip_frames, std::min(sizes.clip_frames, sizes.baseline_clip_frames));
  print_clips("tracker", ours_clips);
  print_clips("baseline", base_clips);
  run_live_clips(db, clips, still, sizes);

  // Recognition time against a large database: same views, 1000 targets.
  cv::setNumThreads(0);
  const auto big_start = Clock::now();
  const fa::tracker::TargetDatabase big = database_of(pages_bgr, sizes.big_db - int(pages_bgr.size()));
  std::printf("\nlarge database: %zu targets, %zu features, built in %.0f ms\n", big.targets().size(),
              big.index().size(), ms_since(big_start));
  cv::setNumThreads(1);
  std::vector<double> small_ms, big_ms;
  int big_right = 0, big_wrong = 0, n = 0;
  fa::tracker::PageTracker small_pt(db), big_pt(big);
  Method small_m = ours(db, small_pt), big_m = ours(big, big_pt);
  for (size_t i = 0; i < views.cases.size() && n < sizes.big_db_views; ++i) {
    if (!in_goal(views.cases[i])) continue;
    ++n;
    small_m.reset();
    big_m.reset();
    small_ms.push_back(small_m.run(views.gray[i], views.cases[i].page, views.truth[i], 0).ms);
    const Outcome o = big_m.run(views.gray[i], views.cases[i].page, views.truth[i], 0);
    big_ms.push_back(o.ms);
    big_right += o.right;
    big_wrong += o.wrong;
  }
  // Most views are found by the first search and some only by the later ones, so the
  // medians can jump between the two; the means show the whole cost.
  const double small_mean = mean_of(small_ms), big_mean = mean_of(big_ms);
  std::printf(
      "recognition, 1 thread, %d goal views: %zu targets median %.2f ms; %zu targets median %.2f ms "
      "(ratio %.2f; of the means %.2f), right %.1f%%, wrong %d\n",
      n, db.targets().size(), quantile(small_ms, 0.5), big.targets().size(), quantile(big_ms, 0.5),
      quantile(big_ms, 0.5) / quantile(small_ms, 0.5), big_mean / small_mean, 100.0 * big_right / std::max(1, n),
      big_wrong);
  run_streams(db, pages_bgr, sizes.stream_segments, settings.seed);
  std::printf("\ntotal %.1f s\n", ms_since(t0) / 1000);
  return 0;
}
