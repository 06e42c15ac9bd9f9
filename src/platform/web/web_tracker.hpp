#pragma once
// The tracker service in a browser: each new picture of the page's camera goes through the
// page tracker at the start of a frame, its searches on a worker thread, and what it finds
// is reported, and the camera placed, as on the desktop. It also keeps the figures the page shows and
// its tests read: how long each picture took and when each page was first recognised.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/tracker_service.hpp"
#include "platform/tracker/page_tracker.hpp"
#include "platform/tracker/target_database.hpp"
#include "platform/tracker/target_placement.hpp"

namespace fa::web {

struct TrackerFigures {
  long pictures = 0;       // pictures tracked
  double last_ms = 0;      // the last picture's tracking time
  double database_ms = 0;  // loading the page database
  double warm_up_ms = 0;   // the made-up search after it
  bool database_from_cache = false;
  double first_picture_ms = 0;  // page time of the first picture tracked
  double first_search_ms = 0;   // page time of the first picture whose search result came in
  double first_found_ms = 0;    // page time of the first picture with a page declared (detected or tracked)
  std::string first_found;      // that page
  tracker::FrameResult last;    // what the last picture showed
};

class WebTracker : public eng::TrackerService {
 public:
  WebTracker(tracker::TargetDatabase database, tracker::TrackerOptions options);
  void begin_frame(eng::World& world) override;
  // Searches a made-up picture once, so that the first search of the camera's pictures
  // does not also pay for what a first search sets up (buffers, OpenCV's threads).
  void warm_up();
  const TrackerFigures& figures() const { return figures_; }
  TrackerFigures& figures() { return figures_; }

 private:
  tracker::TargetDatabase database_;
  tracker::PageTracker tracker_;
  uint64_t seen_ = 0;
  PageReports reports_;
  TrackerFigures figures_;
};

// Loads the page database from the preloaded cache (building it from the page images
// when the cache is stale) and starts the tracker; null with the reason in `error`.
std::unique_ptr<WebTracker> make_web_tracker(std::string& error);

}  // namespace fa::web
