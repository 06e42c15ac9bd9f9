// Whether the tracker tool's rating of a target predicts how well the tracker recognises it:
// the booklet's nineteen pages and pictures that make poor targets (a checkerboard, a tiled
// pattern, pages of low contrast, two near copies, a picture in one corner, a plain one) in
// one database, each rated as `fascicolo-ar tracker --rate` rates it and measured on random
// views of the evaluation's ranges (the right page found, less the views another was
// reported in). Prints both, the rank correlation, and every pair the rating orders against
// a clear difference in recognition; exits with status 1 when there is one.
// `--views N` views per target for the measure (default 60), `--seed N` other views.
#include "make_pages/page_art.hpp"
#include "platform/tracker/page_tracker.hpp"
#include "runner/tracker_tool/rating_views.hpp"
#include "tracker/bench_scenes.hpp"

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>

namespace fa::bench {
namespace {

// A recognition this much better must not be rated lower (what the measure's sampling
// error leaves certain at 60 views).
constexpr double kClearDifference = 0.2;

std::vector<std::pair<std::string, cv::Mat>> poor_targets() {
  const cv::Size size(1600, 1131);
  std::vector<std::pair<std::string, cv::Mat>> out;
  cv::Mat checker(size, CV_8UC3, cv::Scalar::all(255));
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 12; ++x)
      if ((x + y) % 2) cv::rectangle(checker, cv::Rect(x * 134, y * 126, 134, 126), cv::Scalar::all(0), cv::FILLED);
  out.emplace_back("checkerboard", checker);
  cv::Mat motif(113, 160, CV_8UC3, cv::Scalar(240, 240, 230)), tiled;
  cv::circle(motif, {40, 56}, 25, cv::Scalar(30, 60, 200), cv::FILLED);
  cv::rectangle(motif, cv::Rect(80, 20, 60, 30), cv::Scalar(20, 120, 20), cv::FILLED);
  cv::putText(motif, "ab", {85, 95}, cv::FONT_HERSHEY_SIMPLEX, 1.0, cv::Scalar::all(0), 2);
  cv::repeat(motif, 11, 10, tiled);
  out.emplace_back("tiled-pattern", tiled(cv::Rect({0, 0}, size)).clone());
  for (auto [name, seed, contrast] : {std::tuple{"low-contrast-12", 901, 0.12}, {"low-contrast-25", 902, 0.25}}) {
    cv::Mat faint;
    pages::draw_other_page(seed).convertTo(faint, -1, contrast, 255 * (1 - contrast) / 2);
    out.emplace_back(name, faint);
  }
  cv::Mat twin = pages::draw_other_page(777), other_twin = twin.clone();
  cv::rectangle(other_twin, cv::Rect(1200, 800, 250, 200), cv::Scalar(60, 180, 240), cv::FILLED);
  out.emplace_back("near-copy-a", twin);
  out.emplace_back("near-copy-b", other_twin);
  cv::Mat corner(size, CV_8UC3, cv::Scalar::all(250));
  pages::draw_other_page(555)(cv::Rect(0, 0, 400, 300)).copyTo(corner(cv::Rect(0, 0, 400, 300)));
  out.emplace_back("one-corner", corner);
  cv::Mat plain(size, CV_8UC3, cv::Scalar(200, 220, 240));
  cv::circle(plain, {800, 560}, 300, cv::Scalar(40, 90, 200), cv::FILLED);
  out.emplace_back("plain", plain);
  return out;
}

// The share of goal views of target t in which it is found, less those another is reported in.
double measured_recognition(const tracker::TargetDatabase& db, const std::vector<cv::Mat>& images, int t, int views,
                            int seed) {
  std::vector<SceneCase> cases;
  for (SceneCase c : random_views(views * 2, 500 + seed * 1000 + t))
    if (in_goal(c) && int(cases.size()) < views) c.page = t, cases.push_back(c);
  std::vector<int> right(cases.size()), wrong(cases.size());
  cv::parallel_for_(cv::Range(0, int(cases.size())), [&](const cv::Range& r) {
    for (int i = r.start; i < r.end; ++i) {
      tracker::PageTracker tracker(db);
      for (const auto& found : tracker.process(render_case(cases[i], images, 0), 0).targets)
        (found.name == db.targets()[t].name ? right : wrong)[i] = 1;
    }
  });
  const double n = std::max<size_t>(1, cases.size());
  return (std::accumulate(right.begin(), right.end(), 0) - std::accumulate(wrong.begin(), wrong.end(), 0)) / n;
}

std::vector<double> ranks(const std::vector<double>& v) {
  std::vector<size_t> order(v.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return v[a] < v[b]; });
  std::vector<double> r(v.size());
  for (size_t i = 0; i < order.size();) {
    size_t j = i;
    while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]]) ++j;
    for (size_t k = i; k <= j; ++k) r[order[k]] = (i + j) / 2.0;  // ties share their mean rank
    i = j + 1;
  }
  return r;
}

double rank_correlation(const std::vector<double>& a, const std::vector<double>& b) {
  const auto ra = ranks(a), rb = ranks(b);
  const double ma = std::accumulate(ra.begin(), ra.end(), 0.0) / ra.size(),
               mb = std::accumulate(rb.begin(), rb.end(), 0.0) / rb.size();
  double sab = 0, saa = 0, sbb = 0;
  for (size_t i = 0; i < ra.size(); ++i)
    sab += (ra[i] - ma) * (rb[i] - mb), saa += (ra[i] - ma) * (ra[i] - ma), sbb += (rb[i] - mb) * (rb[i] - mb);
  return sab / std::sqrt(saa * sbb);
}

int run(int views, int seed) {
  std::vector<std::pair<std::string, cv::Mat>> named;
  const auto pages_bgr = booklet_pages();
  for (int i = 0; i < pages::kPageCount; ++i) named.emplace_back(pages::target_name(i), pages_bgr[i]);
  for (auto& p : poor_targets()) named.push_back(p);
  std::sort(named.begin(), named.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<cv::Mat> images;
  for (auto& [name, image] : named) images.push_back(image);
  const tracker::TargetDatabase db = tracker::TargetDatabase::from_images(named);
  std::vector<double> measured, score;
  std::vector<int> stars;
  std::printf("%-16s %5s %6s %9s %9s\n", "target", "stars", "score", "measured", "rating s");
  for (int t = 0; t < int(db.targets().size()); ++t) {
    const auto start = std::chrono::steady_clock::now();
    const tracker::RatingEvidence e = tracker::gather_evidence(db, t, images[t]);
    const tracker::EvidenceRating r = tracker::rate_evidence(e);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    measured.push_back(measured_recognition(db, images, t, views, seed));
    score.push_back(r.score);
    stars.push_back(r.stars);
    std::printf("%-16s %5d %6.2f %8.1f%% %9.1f\n", db.targets()[t].name.c_str(), r.stars, r.score,
                100 * measured.back(), s);
    std::fflush(stdout);
  }
  std::printf("rank correlation of score and measured recognition: %.3f\n", rank_correlation(score, measured));
  int against = 0;
  for (size_t a = 0; a < measured.size(); ++a)
    for (size_t b = 0; b < measured.size(); ++b)
      if (measured[a] - measured[b] >= kClearDifference && stars[a] < stars[b]) {
        std::printf("rated against the measure: %s (%d stars, %.0f %%) below %s (%d stars, %.0f %%)\n",
                    db.targets()[a].name.c_str(), stars[a], 100 * measured[a], db.targets()[b].name.c_str(), stars[b],
                    100 * measured[b]);
        ++against;
      }
  std::printf("pairs rated against a difference of %.0f points or more: %d\n", 100 * kClearDifference, against);
  return against ? 1 : 0;
}

}  // namespace
}  // namespace fa::bench

int main(int argc, char** argv) {
  int views = 60, seed = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--views"))
      views = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--seed"))
      seed = std::atoi(argv[i + 1]);
  }
  return fa::bench::run(views, seed);
}
