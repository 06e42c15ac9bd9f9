/*
 * Runs the tracker command from its arguments to its exit status. tracker_tool_main parses the
 * words, sets the OpenCV thread count, loads the target database once and hands it to either rate,
 * which prints a line for each target, or play, which prints a line for each camera frame and then
 * a summary. Results go to standard output and messages to standard error, so the output can be
 * piped.
 */
#include "runner/tracker_tool/tracker_tool.hpp"

#include "platform/camera/frame_source.hpp"
#include "platform/camera/image_file.hpp"
#include "platform/tracker/page_tracker.hpp"
#include "platform/tracker/target_database.hpp"
#include "platform/tracker/target_rating.hpp"
#include "runner/tracker_tool/json_lines.hpp"
#include "runner/tracker_tool/rating_lines.hpp"
#include "runner/tracker_tool/rating_views.hpp"
#include "runner/tracker_tool/tool_options.hpp"

#include <opencv2/core/utility.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

namespace fa::tracker {
namespace {

TargetDatabase load_database(const ToolOptions& o) {
  DatabaseOptions db_options;
  db_options.cache_file = o.cache;
  TargetDatabase db = TargetDatabase::from_folder(o.targets, db_options);
  if (db.cache_use() == CacheUse::Rebuilt)
    std::cerr << "tracker: rebuilt target cache '" << o.cache << "' (" << db.cache_note() << ")\n";
  return db;
}

int rate(const TargetDatabase& db, const ToolOptions& o) {
  std::map<std::string, std::filesystem::path> images;
  // The pictures are looked up again by target name, which has to equal the file name without its
  // extension.
  for (const auto& file : target_images(o.targets)) images[file.stem().string()] = file;
  // Flushed so that the legend shows while the first target is still being rated.
  std::cout << kRatingLegend << std::flush;
  for (int t = 0; t < int(db.targets().size()); ++t) {
    const std::filesystem::path& file = images[db.targets()[t].name];
    const cv::Mat image = camera::read_image_file(file.string(), false);
    if (image.empty()) throw TargetDatabaseError("cannot read target image '" + file.string() + "'");
    RatingViewOptions views;
    views.views_per_kind = o.views_per_kind;
    const RatingEvidence evidence = gather_evidence(db, t, image, views);
    std::cout << rating_line(db.targets()[t].name, evidence, rate_evidence(evidence)) << std::endl;
  }
  return 0;
}

int play(const TargetDatabase& db, const ToolOptions& o) {
  // Opened before the report, so that an input that makes this throw does not first empty an
  // existing report file.
  camera::FrameSource source(o.camera);
  std::ofstream report;
  if (!o.report.empty()) {
    report.open(o.report, std::ios::trunc);
    if (!report) {
      std::cerr << "tracker: cannot write report file '" << o.report << "'\n";
      return 2;
    }
  }
  auto emit = [&](const std::string& line) {
    std::cout << line << "\n";
    if (report.is_open()) report << line << "\n";
  };
  PageTracker tracker(db);
  std::vector<double> times;
  camera::Frame frame;
  while (source.next(frame)) {
    // The time covers the tracker alone, without reading the frame or printing its line.
    const auto start = std::chrono::steady_clock::now();
    const FrameResult result = tracker.process(frame.gray, frame.timestamp_s);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    times.push_back(ms);
    emit(frame_line(frame.index, ms, result));
  }
  // An input without frames still gets a summary, with 0 frames and times of 0.00.
  emit(summary_line(times));
  std::cout.flush();
  // A failed write leaves the stream in its failed state, so this one test also catches errors
  // from earlier lines.
  if (report.is_open() && !report.flush()) {
    std::cerr << "tracker: cannot write report file '" << o.report << "'\n";
    return 2;
  }
  return 0;
}

}  // namespace

int tracker_tool_main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args.front() == "tracker") args.erase(args.begin());
  ToolOptions o;
  try {
    o = parse_tool_options(args);
  } catch (const UsageError& e) {
    std::cerr << "tracker: " << e.what() << "\n" << kTrackerUsage;
    return 2;
  }
  if (o.help) {
    std::cout << kTrackerHelp;
    return 0;
  }
  // Set before loading, so that it holds for OpenCV's work on the database as well as for
  // tracking.
  cv::setNumThreads(o.threads);
  try {
    const TargetDatabase db = load_database(o);
    return o.rate ? rate(db, o) : play(db, o);
  } catch (const TargetDatabaseError& e) {
    std::cerr << "tracker: " << e.what() << "\n";
  } catch (const camera::FrameSourceError& e) {
    std::cerr << "tracker: " << e.what() << "\n";
  } catch (const cv::Exception& e) {
    // Inputs are checked before OpenCV sees them; this is the last net, one line still.
    std::cerr << "tracker: OpenCV failed on the input: " << e.err << "\n";
  }
  return 2;
}

}  // namespace fa::tracker
