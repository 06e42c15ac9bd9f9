#pragma once
// The tracker service in a browser. The page tracker runs on a thread of its own, so the
// browser's main thread never waits on it: once the main thread has loaded the page
// database, the thread sets up the searches, then takes the newest camera picture whenever
// it is free, follows the pages in it (its searches on
// yet another thread) and converts the picture for the screen. At the start of each frame
// the main thread reports what the last picture showed, as on the desktop, shows that
// picture behind the scene, and hands the thread the newest one. It also keeps the figures
// the page shows and its tests read.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/tracker_service.hpp"
#include "platform/tracker/page_tracker.hpp"
#include "platform/tracker/target_database.hpp"
#include "platform/tracker/target_placement.hpp"
#include "platform/web/web_camera.hpp"

namespace fa::web {

struct TrackerFigures {
  long pictures = 0;         // pictures tracked
  double last_ms = 0;        // the last picture's tracking time (on the tracker's thread)
  double last_delay_ms = 0;  // from the last picture's arrival to its result reported
  bool loaded = false;       // the page database is in
  double database_ms = 0;    // loading the page database
  double warm_up_ms = 0;     // the made-up search after it
  bool database_from_cache = false;
  double first_picture_ms = 0;  // page time the first picture tracked arrived
  double first_search_ms = 0;   // page time the first search's result was reported
  double first_found_ms = 0;    // page time a page was first reported (detected or tracked)
  std::string first_found;      // that page
  tracker::FrameResult last;    // what the last picture showed
};

class WebTracker : public eng::TrackerService {
 public:
  explicit WebTracker(tracker::TrackerOptions options);
  ~WebTracker() override;
  WebTracker(const WebTracker&) = delete;
  WebTracker& operator=(const WebTracker&) = delete;

  // Loads the page database from the preloaded cache (building it from the page images when
  // the cache is stale), on the main thread: the app's files are served from there, so a
  // load on another thread waits on the main thread for every read and takes several times
  // as long. A database that does not load is logged at the next frame; the app runs on
  // without recognising pages.
  void load_database();
  void begin_frame(eng::World& world) override;
  const TrackerFigures& figures() const { return figures_; }

 private:
  // What the tracker's thread is at; the main thread moves it from loading on (with the
  // database), from done to idle (taking the result) and from idle to working (handing a
  // picture).
  enum class Stage { loading, warming_up, failed, idle, working, done };
  struct Loading {
    std::string error;
    double database_ms = 0, warm_up_ms = 0;
    bool from_cache = false;
  };
  struct Done {
    std::shared_ptr<const Picture> picture;
    tracker::FrameResult result;
    double ms = 0;
    std::string error;
  };

  // On the tracker's thread.
  void run();
  bool set_up();
  void warm_up();
  Done track(const std::shared_ptr<const Picture>& picture, double time_s);
  // On the main thread.
  void loaded(eng::World& world, Stage stage);
  void take_in(eng::World& world, Done done);

  std::mutex mutex_;
  std::condition_variable wake_;
  // Guarded by mutex_.
  Stage stage_ = Stage::loading;
  bool stopping_ = false;
  std::shared_ptr<const Picture> job_;
  double job_time_s_ = 0;
  Done done_;
  Loading loading_;

  const tracker::TrackerOptions options_;
  // Set by the main thread before the tracker's thread reads it; outlives the tracker.
  std::optional<tracker::TargetDatabase> database_;
  // The tracker's thread's own.
  std::optional<tracker::PageTracker> tracker_;

  // The main thread's own.
  bool load_told_ = false;
  bool failure_told_ = false;
  uint64_t handed_ = 0;  // the sequence of the last picture handed over
  PageReports reports_;
  TrackerFigures figures_;

  std::thread thread_;  // last: starts once the rest is set up
};

}  // namespace fa::web
