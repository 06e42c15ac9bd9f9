#include "engine/platform/tracker_service.hpp"

#include "engine/components/image_target.hpp"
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

void TrackerService::register_status_handler(ImageTarget& target, StatusHandler handler) {
  handlers_.push_back({&target, target.life(), std::move(handler)});
}

void TrackerService::register_started(LifeWatch owner, std::function<void()> callback) {
  started_.emplace_back(std::move(owner), std::move(callback));
}

void TrackerService::register_paused(LifeWatch owner, std::function<void(bool)> callback) {
  paused_.emplace_back(std::move(owner), std::move(callback));
}

namespace {
template <class F>
void guarded(Log& log, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    log.error(std::string(what) + ": " + e.what());
  }
}
}  // namespace

void TrackerService::report_status(Log& log, const std::string& target_name, TrackingStatus status) {
  std::erase_if(handlers_, [](const Entry& e) { return e.life.expired(); });
  std::vector<ImageTarget*> seen;
  auto entries = handlers_;
  for (auto& e : entries) {
    if (e.life.expired() || e.target->target_name != target_name) continue;
    TrackingStatus previous = e.target->status;
    guarded(log, "tracking status handler", [&] { e.handler(previous, status); });
  }
  // Every live target of that name takes the status, with or without handlers.
  for (auto& e : entries)
    if (!e.life.expired() && e.target->target_name == target_name) e.target->status = status;
}

void TrackerService::report_started(Log& log) {
  std::erase_if(started_, [](auto& p) { return p.first.expired(); });
  auto callbacks = started_;
  for (auto& [life, f] : callbacks)
    if (!life.expired()) guarded(log, "tracker start callback", f);
}

void TrackerService::report_paused(Log& log, bool paused) {
  std::erase_if(paused_, [](auto& p) { return p.first.expired(); });
  auto callbacks = paused_;
  // Not a structured binding: clang 14 (the fuzzing build) cannot capture one in a lambda.
  for (auto& callback : callbacks)
    if (!callback.first.expired()) guarded(log, "tracker pause callback", [&] { callback.second(paused); });
}

bool TrackerService::set_focus_mode(FocusMode mode) {
  ++focus_requests_;
  focus_mode_ = mode;
  return true;
}

}  // namespace eng
