#include "platform/tracker/camera_tracker.hpp"

#include <iostream>

#include "engine/core/world.hpp"
#include "platform/tracker/cache_location.hpp"

namespace fa {

CameraTracker::CameraTracker(std::unique_ptr<camera::FrameSource> source, tracker::TargetDatabase database,
                             tracker::TrackerOptions options)
    : source_(std::move(source)), database_(std::move(database)), tracker_(database_, options) {}

CameraTracker::~CameraTracker() = default;

void CameraTracker::begin_frame(eng::World& world) {
  log_ = &world.log();
  if (finished_ || !read_frame(world)) return;
  ++frames_read_;
  if (frames_read_ == 1) report_camera_started(world.log());
  reports_.report(world, *this, tracker_.process(frame_.gray, world.time()));
}

// A device that stops delivering pictures has paused (it is tried again every frame); a
// file or folder played to its end is finished.
bool CameraTracker::read_frame(eng::World& world) {
  bool got = false;
  try {
    got = source_->next(frame_);
  } catch (const std::exception& e) {
    finished_ = true;
    world.log().error(std::string("camera input: ") + e.what());
    return false;
  }
  const bool device = source_->kind() == camera::FrameSource::Kind::Device;
  if (!got && device && frames_read_ > 0) {
    if (!paused_) report_camera_paused(world.log(), paused_ = true);
    return false;
  }
  if (!got) {
    finished_ = true;
    world.log().info("camera input ended after " + std::to_string(frames_read_) + " frames");
    return false;
  }
  if (paused_) report_camera_paused(world.log(), paused_ = false);
  return true;
}

bool CameraTracker::set_focus_mode(eng::FocusMode mode) {
  TrackerService::set_focus_mode(mode);
  const bool applied = source_->set_autofocus(mode == eng::FocusMode::continuous_auto);
  if (!applied && !focus_refusal_logged_ && log_) {
    focus_refusal_logged_ = true;
    log_->info("camera input '" + source_->input() + "' cannot take the focus mode " + eng::to_text(mode) +
               "; it keeps its own focus");
  }
  return applied;
}

std::unique_ptr<CameraTracker> make_camera_tracker(const std::string& camera, const std::string& targets) {
  auto source = std::make_unique<camera::FrameSource>(camera);
  tracker::DatabaseOptions options;
  std::string refused;
  options.cache_file = tracker::cache_file_for(targets, &refused);
  if (!refused.empty()) std::cerr << "fascicolo-ar: " << refused << "; the target database is kept in memory only\n";
  // A live camera delivers frames at its own pace, so its view stays fluid only when the
  // searches run beside the frames; recorded input keeps each search within its frame, so
  // it plays the same every time.
  tracker::TrackerOptions tracking;
  tracking.background_search = source->kind() == camera::FrameSource::Kind::Device;
  return std::make_unique<CameraTracker>(std::move(source), tracker::TargetDatabase::from_folder(targets, options),
                                         tracking);
}

}  // namespace fa
