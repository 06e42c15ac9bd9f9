#include "platform/tracker/camera_tracker.hpp"

#include <iostream>

#include <opencv2/calib3d.hpp>

#include <algorithm>

#include "engine/components/camera.hpp"
#include "engine/components/image_target.hpp"
#include "engine/core/world.hpp"
#include "platform/tracker/cache_location.hpp"

namespace fa {

namespace {

// The camera's axes are x right, y down, z forward; the engine's are x right, y up,
// z forward: flipping y maps one onto the other.
eng::Quat rotation_of(const tracker::Pose& pose) {
  cv::Matx33d r;
  cv::Rodrigues(pose.rvec, r);
  const cv::Matx33d flip(1, 0, 0, 0, -1, 0, 0, 0, 1);
  cv::Matx33d e = flip * r * flip;
  glm::mat3 m;
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) m[col][row] = static_cast<float>(e(row, col));
  return glm::normalize(glm::quat_cast(m));
}

bool is_recognised(eng::TrackingStatus s) {
  return s == eng::TrackingStatus::detected || s == eng::TrackingStatus::tracked || s == eng::TrackingStatus::extended;
}

}  // namespace

CameraTracker::CameraTracker(std::unique_ptr<camera::FrameSource> source, tracker::TargetDatabase database,
                             tracker::TrackerOptions options)
    : source_(std::move(source)), database_(std::move(database)), tracker_(database_, options) {}

CameraTracker::~CameraTracker() = default;

void CameraTracker::begin_frame(eng::World& world) {
  log_ = &world.log();
  if (finished_ || !read_frame(world)) return;
  ++frames_read_;
  if (frames_read_ == 1) report_camera_started(world.log());
  report(world, tracker_.process(frame_.gray, world.time()));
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

void CameraTracker::report(eng::World& world, const tracker::FrameResult& result) {
  // The order the tracker gives: pages lost before pages found, so the last page found is
  // the one in view.
  for (const auto& change : result.changes) {
    const eng::TrackingStatus status = tracker::to_engine(change.current);
    const bool known = std::find(recognised_.begin(), recognised_.end(), change.name) != recognised_.end();
    if (!is_recognised(status))
      std::erase(recognised_, change.name);
    else if (!known)
      recognised_.push_back(change.name);
    report_seen(world.log(), change.name, status);
  }
  place_camera(world, result);
}

// The page seen now that was recognised first, if any.
const tracker::TargetResult* CameraTracker::centre(const tracker::FrameResult& result) const {
  for (const std::string& name : recognised_)
    for (const tracker::TargetResult& t : result.targets)
      if (t.name == name && (t.status == tracker::TargetStatus::Detected || t.status == tracker::TargetStatus::Tracked))
        return &t;
  return nullptr;
}

// The camera seen from the centre page: the inverse of the page's pose, applied to where
// the scene puts that page's target. A page lost (extended at its last pose) is no centre;
// with none seen, the camera stays where it was.
void CameraTracker::place_camera(eng::World& world, const tracker::FrameResult& result) {
  eng::Camera* camera = world.main_camera();
  const tracker::TargetResult* seen = centre(result);
  if (!camera || !seen) return;
  for (eng::SceneObject* o : world.objects_named(seen->name)) {
    if (!o->active() || !o->find<eng::ImageTarget>()) continue;
    const eng::Vec3 local(static_cast<float>(seen->pose.tvec[0]), static_cast<float>(-seen->pose.tvec[1]),
                          static_cast<float>(seen->pose.tvec[2]));
    const eng::Quat rotation = o->transform().world_rotation() * glm::inverse(rotation_of(seen->pose));
    eng::Transform& eye = camera->object().transform();
    eye.set_world_rotation(rotation);
    eye.set_world_position(o->transform().world_position() - rotation * local);
    return;
  }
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
