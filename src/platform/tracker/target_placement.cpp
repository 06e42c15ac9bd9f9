#include "platform/tracker/target_placement.hpp"

#include <opencv2/calib3d.hpp>

#include "engine/components/camera.hpp"
#include "engine/components/image_target.hpp"
#include "engine/core/world.hpp"

namespace fa {

namespace {

eng::TrackingStatus to_engine(tracker::TargetStatus s) {
  switch (s) {
    case tracker::TargetStatus::NoPose: return eng::TrackingStatus::no_pose;
    case tracker::TargetStatus::Limited: return eng::TrackingStatus::limited;
    case tracker::TargetStatus::Detected: return eng::TrackingStatus::detected;
    case tracker::TargetStatus::Tracked: return eng::TrackingStatus::tracked;
    case tracker::TargetStatus::Extended: return eng::TrackingStatus::extended;
  }
  return eng::TrackingStatus::no_pose;
}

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

void place_targets(eng::World& world, const tracker::FrameResult& result) {
  eng::Camera* camera = world.main_camera();
  if (!camera) return;
  const eng::Transform& eye = camera->object().transform();
  for (const auto& t : result.targets) {
    eng::Vec3 local(static_cast<float>(t.pose.tvec[0]), static_cast<float>(-t.pose.tvec[1]),
                    static_cast<float>(t.pose.tvec[2]));
    eng::Quat rot = rotation_of(t.pose);
    for (eng::SceneObject* o : world.objects_named(t.name)) {
      if (!o->active() || !o->find<eng::ImageTarget>()) continue;
      o->transform().set_world_position(eye.world_position() + eye.world_rotation() * local);
      o->transform().set_world_rotation(eye.world_rotation() * rot);
    }
  }
}

}  // namespace

void apply_frame_result(eng::World& world, eng::TrackerService& service, const tracker::FrameResult& result) {
  for (const auto& change : result.changes) service.report_status(world.log(), change.name, to_engine(change.current));
  place_targets(world, result);
}

}  // namespace fa
