/*
 * Delivers tracking, start and pause events to registered handlers and remembers what the camera
 * currently shows. report_seen stores a status in seen_ before handing it to report_status, while
 * a direct report_status leaves seen_ alone; registration and tell_seen replay from that map. Each
 * report drops dead entries, then walks a copy of its list, so a callback may register others
 * during delivery without disturbing the loop.
 */
#include "engine/platform/tracker_service.hpp"

#include "engine/components/image_target.hpp"
#include "engine/core/error_door.hpp"
#include "engine/core/log.hpp"

namespace eng {

const char* to_text(TrackingStatus s) {
  switch (s) {
    case TrackingStatus::no_pose: return "no-pose";
    case TrackingStatus::limited: return "limited";
    case TrackingStatus::detected: return "detected";
    case TrackingStatus::tracked: return "tracked";
    case TrackingStatus::extended: return "extended";
  }
  return "no-pose";
}

std::optional<TrackingStatus> tracking_status_from_text(const std::string& s) {
  for (auto v : {TrackingStatus::no_pose, TrackingStatus::limited, TrackingStatus::detected, TrackingStatus::tracked,
                 TrackingStatus::extended})
    if (s == to_text(v)) return v;
  return std::nullopt;
}

const char* to_text(FocusMode m) { return m == FocusMode::continuous_auto ? "continuous-auto" : "default"; }

namespace {
bool recognised(TrackingStatus s) {
  return s == TrackingStatus::detected || s == TrackingStatus::tracked || s == TrackingStatus::extended;
}
}  // namespace

void TrackerService::register_status_handler(const Component& owner, ImageTarget& target, StatusHandler handler) {
  // Stored before the immediate call below, so the handler stays registered even if that call
  // throws.
  handlers_.push_back({&target, target.life(), owner, handler});
  auto seen = seen_.find(target.target_name);
  if (seen == seen_.end() || !recognised(seen->second)) return;
  // Called from the registering hook: an error in the handler ends that hook, and its door
  // logs it.
  const TrackingStatus previous = target.status;
  target.status = seen->second;
  handler(previous, seen->second);
}

void TrackerService::register_started(const Component& owner, std::function<void()> callback) {
  started_.push_back({owner, callback});
  if (camera_running_) callback();
}

void TrackerService::report_camera_started(Log& log) {
  // Set before the callbacks run: a start callback registered from inside one is missing from the
  // copied list, and this flag gets it called at once.
  camera_running_ = true;
  report_started(log);
}

void TrackerService::report_camera_paused(Log& log, bool paused) {
  camera_running_ = !paused;
  report_paused(log, paused);
}

void TrackerService::register_paused(const Component& owner, std::function<void(bool)> callback) {
  paused_.push_back({owner, std::move(callback)});
}

void TrackerService::report_status(Log& log, const std::string& target_name, TrackingStatus status) {
  std::erase_if(handlers_, [](const Entry& e) { return e.life.expired(); });
  auto entries = handlers_;
  for (auto& e : entries) {
    // The life check must come first, because target is a raw pointer and an earlier handler in
    // this loop may have destroyed its object.
    if (e.life.expired() || e.target->target_name != target_name) continue;
    // The target's status is written only after this loop, so two handlers on one target going
    // from limited to tracked both receive limited as previous.
    TrackingStatus previous = e.target->status;
    through_door(log, e.owner.get(), "tracking status handler", [&] { e.handler(previous, status); });
  }
  // Every live target of that name takes the status, with or without handlers.
  for (auto& e : entries)
    if (!e.life.expired() && e.target->target_name == target_name) e.target->status = status;
}

void TrackerService::report_seen(Log& log, const std::string& target_name, TrackingStatus status) {
  if (status == TrackingStatus::no_pose)
    seen_.erase(target_name);
  else
    seen_[target_name] = status;
  report_status(log, target_name, status);
}

void TrackerService::tell_seen(Log& log) {
  // A copy, since a handler may cause another report_seen that changes the map during the walk. A
  // replay can pass equal values, such as tracked and tracked.
  const auto seen = seen_;
  for (const auto& [name, status] : seen)
    if (recognised(status)) report_status(log, name, status);
}

void TrackerService::report_started(Log& log) {
  std::erase_if(started_, [](auto& c) { return !c.owner; });
  auto callbacks = started_;
  for (auto& c : callbacks)
    if (c.owner) through_door(log, c.owner.get(), "tracker start callback", c.call);
}

void TrackerService::report_paused(Log& log, bool paused) {
  std::erase_if(paused_, [](auto& c) { return !c.owner; });
  auto callbacks = paused_;
  for (auto& c : callbacks)
    if (c.owner) through_door(log, c.owner.get(), "tracker pause callback", [&] { c.call(paused); });
  // Replayed after the pause callbacks, so they have already handled the resume when statuses
  // arrive.
  if (!paused) tell_seen(log);
}

bool TrackerService::set_focus_mode(FocusMode mode) {
  ++focus_requests_;
  focus_mode_ = mode;
  return true;
}

}  // namespace eng
