#pragma once
// The image-target tracking engine as the app sees it: status changes per target, start
// and pause callbacks, and the camera's focus mode. Headless runs report statuses from
// session scripts; the camera tracker backend reports what it sees. Reports are delivered
// on the main thread, between or at the start of frames.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"

namespace eng {

class Component;
class ImageTarget;
class Log;
class World;

enum class TrackingStatus { no_pose, limited, detected, tracked, extended };
const char* to_text(TrackingStatus s);
std::optional<TrackingStatus> tracking_status_from_text(const std::string& s);

enum class FocusMode { normal, continuous_auto };
const char* to_text(FocusMode m);

class TrackerService {
 public:
  using StatusHandler = std::function<void(TrackingStatus previous, TrackingStatus current)>;
  virtual ~TrackerService() = default;

  // A handler of the target's status changes, registered by the code of `owner`; it lives as
  // long as the target. A target the camera shows recognised (see report_seen) is told its
  // status at once, so a scene loaded with a page in view shows it without waiting for the
  // page to move.
  void register_status_handler(const Component& owner, ImageTarget& target, StatusHandler handler);
  // Callbacks live as long as the behaviour that registered them (`owner`). A start callback
  // registered while a camera's tracker runs (see report_camera_started) is called at once:
  // the camera started before the scene that asks was loaded.
  void register_started(const Component& owner, std::function<void()> callback);
  void register_paused(const Component& owner, std::function<void(bool paused)> callback);

  // A status change of every live target of that name, delivered to its handlers in the
  // order they registered. Handlers and callbacks run through the error door: an error in
  // one is logged, and the others still run.
  void report_status(Log& log, const std::string& target_name, TrackingStatus status);
  // The same from a tracker that watches a camera: the status is also what the camera shows
  // now, told to handlers that register later and again to every handler on a resume. (A
  // status a session script injects is one report, as a tracker event is.)
  void report_seen(Log& log, const std::string& target_name, TrackingStatus status);
  void report_started(Log& log);
  // A resume tells every handler again the status of each target recognised in view.
  void report_paused(Log& log, bool paused);
  // The start, pause and resume of a tracker that watches a camera.
  void report_camera_started(Log& log);
  void report_camera_paused(Log& log, bool paused);
  // The statuses of the targets a camera shows now, by target name (no-pose left out).
  const std::map<std::string, TrackingStatus>& seen() const { return seen_; }

  // Returns whether the camera accepted the mode.
  virtual bool set_focus_mode(FocusMode mode);
  std::optional<FocusMode> focus_mode() const { return focus_mode_; }
  int focus_requests() const { return focus_requests_; }

  // Called at the start of every frame; a camera tracker processes a frame here.
  virtual void begin_frame(World&) {}

 private:
  struct Entry {
    ImageTarget* target;
    LifeWatch life;
    Ref<const Component> owner;
    StatusHandler handler;
  };
  template <class F>
  struct Callback {
    Ref<const Component> owner;
    F call;
  };
  void tell_seen(Log& log);

  std::vector<Entry> handlers_;
  std::map<std::string, TrackingStatus> seen_;
  bool camera_running_ = false;
  std::vector<Callback<std::function<void()>>> started_;
  std::vector<Callback<std::function<void(bool)>>> paused_;
  std::optional<FocusMode> focus_mode_;
  int focus_requests_ = 0;
};

}  // namespace eng
