/*
 * Measures how soon and how reliably the page tracker recognises pages in rendered frame streams,
 * and prints one table row per stream. Each stream is built whole, played in order through a
 * tracker of its own, and its counts, delays and times are then reduced to percentages and middle
 * values. A report is judged against the page index and corners stored with the frame. Target
 * indices are compared directly with those page indices, so the database must hold its targets in
 * the order of the page images.
 */
#include "tracker/stream_eval.hpp"

#include "platform/tracker/page_tracker.hpp"

#include <opencv2/core/utility.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace fa::bench {
namespace {

using tracker::TargetStatus;

// Farther than this from its true corners, on average, a page is reported where it is not.
constexpr double kMisplacedPx = 10;

bool reported_sure(TargetStatus s) { return s == TargetStatus::Detected || s == TargetStatus::Tracked; }
// Extended counts here, for the dispatcher's page, but not in judge_frame, which takes only sure
// reports.
bool reported_recognised(TargetStatus s) { return reported_sure(s) || s == TargetStatus::Extended; }

// Corners are paired by index, so both sets must list them in the same order.
double average_corner_distance(const tracker::Corners& a, const tracker::Corners& b) {
  double s = 0;
  for (int i = 0; i < 4; ++i) s += std::hypot(a[i].x - b[i].x, a[i].y - b[i].y);
  return s / 4;
}

int target_index(const tracker::TargetDatabase& db, const std::string& name) {
  for (int i = 0; i < int(db.targets().size()); ++i)
    if (db.targets()[i].name == name) return i;
  return -1;
}

struct StreamFigures {
  int frames = 0, false_frames = 0, misplaced = 0, dispatch_wrong = 0;
  std::vector<int> delays;  // per arrival; -1 when never recognised while in view
  int single_right = 0;     // arrivals' first frames recognised each on its own
  std::vector<double> ms;
};

// What one frame shows: whether a page not in view is reported sure, and whether the page
// in view is reported sure at its place.
struct FrameVerdict {
  bool false_report = false, misplaced = false, right = false;
};

// One frame may report several targets, so more than one flag can be set: the right page in place
// plus another page gives both right and false_report.
FrameVerdict judge_frame(const tracker::TargetDatabase& db, const tracker::FrameResult& r, const StreamFrame& f) {
  FrameVerdict v;
  for (const auto& t : r.targets) {
    if (!reported_sure(t.status)) continue;
    if (target_index(db, t.name) != f.page) {
      v.false_report = true;
    } else if (average_corner_distance(t.corners, f.truth) > kMisplacedPx) {
      v.misplaced = true;
    } else {
      v.right = true;
    }
  }
  return v;
}

StreamFigures play_stream(const tracker::TargetDatabase& db, const Stream& s) {
  StreamFigures out;
  tracker::PageTracker pt(db);
  // The page the dispatcher shows: the last one whose change it was told is a recognition.
  int shown = -1;
  size_t next_arrival = 0;
  int arrival = -1;
  for (int i = 0; i < int(s.frames.size()); ++i) {
    const StreamFrame& f = s.frames[i];
    const auto start = std::chrono::steady_clock::now();
    // Time comes from the frame index at 30 frames a second, not from the clock, so a slow machine
    // does not change the times the tracker is given.
    const tracker::FrameResult r = pt.process(f.gray, i / 30.0);
    out.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    for (const auto& c : r.changes)
      if (reported_recognised(c.current)) shown = target_index(db, c.name);
    const FrameVerdict v = judge_frame(db, r, f);
    ++out.frames;
    out.false_frames += v.false_report;
    out.misplaced += v.misplaced;
    // A page can change without an arrival, as when the desk or a swing's blurred frames follow.
    // Clearing the arrival first keeps those frames out of the previous page's delay and dispatch
    // counts.
    if (i > 0 && f.page != s.frames[i - 1].page) arrival = -1;
    if (next_arrival < s.arrivals.size() && s.arrivals[next_arrival] == i) {
      arrival = int(out.delays.size());
      out.delays.push_back(-1);
      ++next_arrival;
    }
    // Only the first right frame sets the delay: an arrival at frame 16 first right at frame 18
    // gives 2.
    if (arrival >= 0 && out.delays[arrival] < 0 && v.right) out.delays[arrival] = i - s.arrivals[arrival];
    if (arrival >= 0 && out.delays[arrival] >= 0 && shown != f.page) ++out.dispatch_wrong;
  }
  for (int a : s.arrivals) {
    // The reset drops what the stream left in the tracker, so each first frame is judged without
    // the frames before it.
    pt.reset();
    out.single_right += judge_frame(db, pt.process(s.frames[a].gray, 0), s.frames[a]).right;
  }
  return out;
}

// For an even count this takes the upper of the two middle values: 1, 2, 3, 4 gives 3.
double middle_value(std::vector<double> v) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void print_stream(const Stream& s, const StreamFigures& f) {
  const int n = int(f.delays.size());
  // Arrivals never recognised stay in the divisor: delays 0, 2, 5, -1 give 50% within two frames.
  // They are left out of the middle and longest delay.
  auto within = [&](int frames) {
    return int(std::count_if(f.delays.begin(), f.delays.end(), [&](int d) { return d >= 0 && d <= frames; }));
  };
  std::vector<double> found;
  for (int d : f.delays)
    if (d >= 0) found.push_back(d);
  std::printf("%-12s %6d %7d %9d %8d %6.1f%% %6.1f%% %6.1f%% %6.1f%% %6d %5.1f %5.0f %9d %7.2f\n", s.name, f.frames,
              f.false_frames, f.misplaced, n, 100.0 * within(0) / std::max(1, n),
              100.0 * f.single_right / std::max(1, n), 100.0 * within(2) / std::max(1, n),
              100.0 * within(3) / std::max(1, n), n - int(found.size()), middle_value(found),
              found.empty() ? NAN : *std::max_element(found.begin(), found.end()), f.dispatch_wrong,
              middle_value(f.ms));
}

}  // namespace

void run_streams(const tracker::TargetDatabase& db, const std::vector<cv::Mat>& pages_bgr, int segments, int seed) {
  // This setting holds for the whole process and is not restored afterwards.
  cv::setNumThreads(1);
  const int hold = 8;
  const Stream streams[] = {cut_stream(pages_bgr, segments, hold, seed),
                            page_turn_stream(pages_bgr, segments, hold, seed),
                            swing_stream(pages_bgr, segments, hold, seed)};
  std::printf(
      "\n== streams (1 thread; a page held %d frames; delays in frames from its arrival, after a swing "
      "from the first sharp frame) ==\n",
      hold);
  std::printf("%-12s %6s %7s %9s %8s %7s %7s %7s %7s %6s %5s %5s %9s %7s\n", "stream", "frames", "absent", "misplaced",
              "arrivals", "first", "still", "<=2", "<=3", "never", "delay", "max", "dispatch", "ms");
  for (const Stream& s : streams) print_stream(s, play_stream(db, s));
  std::printf(
      "absent: frames reporting a page not in view as detected or tracked; misplaced: the page in view reported "
      "> %.0f px from its corners; first: arrivals recognised on their first frame; still: the same first frames "
      "each recognised on its own; dispatch: frames after a recognition in which the last page reported "
      "recognised is not the one in view\n",
      kMisplacedPx);
}

}  // namespace fa::bench
