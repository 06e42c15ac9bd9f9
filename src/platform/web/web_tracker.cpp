/*
 * Tracks pages on a worker thread and passes one picture at a time to it, and one result back,
 * through slots guarded by mutex_. The stage says whose turn it is: load_database ends the wait of
 * set_up, begin_frame hands over a picture, run leaves the result, and a later begin_frame
 * collects it and may hand over the next picture at once. A picture is fetched only when the
 * thread is idle, so those replaced in the meantime are passed over. A failed load or set-up ends
 * the thread, and begin_frame then hands over nothing more.
 */
#include "platform/web/web_tracker.hpp"

#include <emscripten/emscripten.h>

#include <chrono>
#include <iostream>
#include <opencv2/core.hpp>

#include "engine/core/world.hpp"
#include "platform/web/web_page.hpp"

namespace fa::web {

namespace {

double ms_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Gives the first such page in the result's order. Without one, `name` stays as it was, so take_in
// can ask again with the next picture.
bool declares_a_page(const tracker::FrameResult& r, std::string& name) {
  for (const auto& t : r.targets)
    if (t.status == tracker::TargetStatus::Detected || t.status == tracker::TargetStatus::Tracked) {
      name = t.name;
      return true;
    }
  return false;
}

}  // namespace

WebTracker::WebTracker(tracker::TrackerOptions options) : options_(options), thread_([this] { run(); }) {}

WebTracker::~WebTracker() {
  {
    // Set under the lock, so the thread cannot test its wait condition, miss this change and then
    // sleep through the notification. The join lasts until a picture being tracked is finished.
    std::lock_guard<std::mutex> hold(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void WebTracker::load_database() {
  auto start = std::chrono::steady_clock::now();
  std::optional<tracker::TargetDatabase> database;
  std::string error;
  try {
    tracker::DatabaseOptions options;
    options.cache_file = kPageDatabase;
    database.emplace(tracker::TargetDatabase::from_folder(kPagesDir, options));
  } catch (const std::exception& e) {
    error = e.what();
  }
  std::lock_guard<std::mutex> hold(mutex_);
  loading_.database_ms = ms_since(start);
  loading_.error = error;
  if (database) {
    loading_.from_cache = database->cache_use() == tracker::CacheUse::Loaded;
    database_ = std::move(database);
  }
  // Set under the same lock as database_, so once the thread sees warming_up it can read the
  // database without locking.
  stage_ = database_ ? Stage::warming_up : Stage::failed;
  wake_.notify_one();
}

void WebTracker::run() {
  if (!set_up()) return;
  for (;;) {
    std::shared_ptr<const Picture> picture;
    double time_s = 0;
    {
      std::unique_lock<std::mutex> hold(mutex_);
      wake_.wait(hold, [this] { return stopping_ || stage_ == Stage::working; });
      if (stopping_) return;
      picture = std::move(job_);
      time_s = job_time_s_;
    }
    // Tracked without the lock, so begin_frame does not wait for a picture's tracking when it
    // locks.
    Done done = track(picture, time_s);
    std::lock_guard<std::mutex> hold(mutex_);
    done_ = std::move(done);
    stage_ = Stage::done;
  }
}

bool WebTracker::set_up() {
  {
    std::unique_lock<std::mutex> hold(mutex_);
    wake_.wait(hold, [this] { return stopping_ || stage_ != Stage::loading; });
    if (stopping_ || stage_ == Stage::failed) return false;
  }
  // The clock starts after the wait, so warm_up_ms covers the made-up search and the building of
  // the real tracker, not the database load.
  auto start = std::chrono::steady_clock::now();
  std::string error;
  try {
    warm_up();
    tracker_.emplace(*database_, options_);
  } catch (const std::exception& e) {
    error = e.what();
  }
  std::lock_guard<std::mutex> hold(mutex_);
  loading_.warm_up_ms = ms_since(start);
  loading_.error = error;
  stage_ = error.empty() ? Stage::idle : Stage::failed;
  return error.empty();
}

// Searches a made-up picture once, so that the first search of the camera's pictures does
// not also pay for what a first search sets up (buffers, OpenCV's threads). One search of
// the camera's kind is enough: the retries with more features, which a picture of noise
// would all run, would only hold the first picture back.
void WebTracker::warm_up() {
  tracker::TrackerOptions first_search_only = options_;
  first_search_only.background_search = false;
  first_search_only.recognition.retry_features = 0;
  first_search_only.recognition.last_features = 0;
  tracker::PageTracker warm(*database_, first_search_only);
  cv::Mat noise(480, 640, CV_8UC1);
  // The upper bound is exclusive: the noise takes values from 0 to 255.
  cv::randu(noise, 0, 256);
  warm.process(noise, 0);
}

WebTracker::Done WebTracker::track(const std::shared_ptr<const Picture>& picture, double time_s) {
  auto start = std::chrono::steady_clock::now();
  Done done;
  done.picture = picture;
  try {
    done.result = tracker_->process(picture->gray(), time_s);
  } catch (const std::exception& e) {
    // Passed on as text: an exception that left the thread's function would end the program.
    done.error = e.what();
  }
  // The picture goes behind the scene with this result: converted here, not on the main thread.
  picture->rgba_bottom_up();
  done.ms = ms_since(start);
  return done;
}

void WebTracker::begin_frame(eng::World& world) {
  Stage stage;
  std::optional<Done> done;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    if (stage_ == Stage::done) {
      done = std::move(done_);
      done_ = {};
      stage_ = Stage::idle;
    }
    // Read after the move from done to idle, so one frame can take a result and hand over the next
    // picture.
    stage = stage_;
  }
  if (!load_told_ && stage != Stage::loading && stage != Stage::warming_up) loaded(world, stage);
  if (done) take_in(world, std::move(*done));
  // Only the main thread moves the stage on from idle, so it is still idle when the lock is taken
  // again below.
  if (stage != Stage::idle) return;
  std::shared_ptr<const Picture> picture = camera_pictures().newest();
  // When frames come faster than camera pictures, the same picture is not tracked twice.
  if (!picture || picture->sequence() == handed_) return;
  handed_ = picture->sequence();
  {
    std::lock_guard<std::mutex> hold(mutex_);
    job_ = std::move(picture);
    job_time_s_ = world.time();
    stage_ = Stage::working;
  }
  wake_.notify_one();
}

void WebTracker::loaded(eng::World& world, Stage stage) {
  load_told_ = true;
  Loading l;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    l = loading_;
  }
  if (stage == Stage::failed) {
    world.log().error("the page database did not load (" + l.error + "): pages are not recognised");
    return;
  }
  figures_.loaded = true;
  figures_.database_ms = l.database_ms, figures_.warm_up_ms = l.warm_up_ms;
  figures_.database_from_cache = l.from_cache;
  std::cout << "fascicolo-ar: page database " << (l.from_cache ? "loaded" : "built") << " in " << l.database_ms
            << " ms, first search set up in " << l.warm_up_ms << " ms\n";
}

void WebTracker::take_in(eng::World& world, Done done) {
  if (!done.error.empty()) {
    // Once: a fault that hits one picture is likely to hit the next ones too.
    if (!failure_told_) world.log().error("the tracker failed on a camera picture: " + done.error);
    failure_told_ = true;
    return;
  }
  // Pictures that failed returned above uncounted, so this waits for the first one tracked without
  // an error.
  if (figures_.pictures == 0) report_camera_started(world.log());
  reports_.report(world, *this, done.result);
  camera_pictures().show(done.picture);
  double now = emscripten_get_now();
  if (++figures_.pictures == 1) figures_.first_picture_ms = done.picture->arrived_ms();
  figures_.last_ms = done.ms;
  // A picture that arrived at 1000 ms and is taken in at 1060 ms gives 60; unlike last_ms, this
  // includes the waits before and after tracking.
  figures_.last_delay_ms = now - done.picture->arrived_ms();
  if (figures_.first_search_ms == 0 && done.result.recognition_ran) figures_.first_search_ms = now;
  if (figures_.first_found.empty() && declares_a_page(done.result, figures_.first_found)) figures_.first_found_ms = now;
  // Moved last, because the lines above still read the result.
  figures_.last = std::move(done.result);
}

}  // namespace fa::web
