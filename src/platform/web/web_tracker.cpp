#include "platform/web/web_tracker.hpp"

#include <emscripten/emscripten.h>

#include <chrono>
#include <opencv2/core.hpp>

#include "engine/core/world.hpp"
#include "platform/tracker/target_placement.hpp"
#include "platform/web/web_camera.hpp"
#include "platform/web/web_page.hpp"

namespace fa::web {

namespace {

double ms_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

WebTracker::WebTracker(tracker::TargetDatabase database, tracker::TrackerOptions options)
    : database_(std::move(database)), tracker_(database_, options) {}

void WebTracker::begin_frame(eng::World& world) {
  const CameraPicture& p = camera_picture();
  if (p.sequence() == seen_ || p.width() == 0) return;
  seen_ = p.sequence();
  auto start = std::chrono::steady_clock::now();
  if (figures_.pictures == 0) report_camera_started(world.log());
  figures_.last = tracker_.process(p.gray(), world.time());
  reports_.report(world, *this, figures_.last);
  figures_.last_ms = ms_since(start);
  if (++figures_.pictures == 1) figures_.first_picture_ms = emscripten_get_now();
  if (figures_.first_search_ms == 0 && figures_.last.recognition_ran) figures_.first_search_ms = emscripten_get_now();
  if (figures_.first_found.empty())
    for (const auto& t : figures_.last.targets)
      if (t.status == tracker::TargetStatus::Detected || t.status == tracker::TargetStatus::Tracked) {
        figures_.first_found = t.name;
        figures_.first_found_ms = emscripten_get_now();
      }
}

void WebTracker::warm_up() {
  tracker::TrackerOptions inline_search;
  tracker::PageTracker warm(database_, inline_search);
  cv::Mat noise(480, 640, CV_8UC1);
  cv::randu(noise, 0, 256);
  warm.process(noise, 0);
}

std::unique_ptr<WebTracker> make_web_tracker(std::string& error) {
  auto start = std::chrono::steady_clock::now();
  try {
    tracker::DatabaseOptions options;
    options.cache_file = kPageDatabase;
    auto database = tracker::TargetDatabase::from_folder(kPagesDir, options);
    bool cached = database.cache_use() == tracker::CacheUse::Loaded;
    tracker::TrackerOptions tracking;
    // A live camera: searches run beside the frames (the browser's main thread must not
    // wait tens of milliseconds on one).
    tracking.background_search = true;
    auto out = std::make_unique<WebTracker>(std::move(database), tracking);
    out->figures().database_ms = ms_since(start);
    auto warm = std::chrono::steady_clock::now();
    out->warm_up();
    out->figures().warm_up_ms = ms_since(warm);
    out->figures().database_from_cache = cached;
    return out;
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}

}  // namespace fa::web
