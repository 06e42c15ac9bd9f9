#include "platform/tracker/target_placement.hpp"

#include <opencv2/calib3d.hpp>

#include <algorithm>

#include "engine/components/camera.hpp"
#include "engine/components/image_target.hpp"
#include "engine/core/world.hpp"
#include "platform/tracker/target_status.hpp"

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

void PageReports::report(eng::World& world, eng::TrackerService& service, const tracker::FrameResult& result) {
  // The order the tracker gives: pages lost before pages found, so the last page found is
  // the one in view.
  for (const auto& change : result.changes) {
    const eng::TrackingStatus status = tracker::to_engine(change.current);
    const bool known = std::find(recognised_.begin(), recognised_.end(), change.name) != recognised_.end();
    if (!is_recognised(status))
      std::erase(recognised_, change.name);
    else if (!known)
      recognised_.push_back(change.name);
    service.report_seen(world.log(), change.name, status);
  }
  place_camera(world, result);
}

// The page seen now that was recognised first, if any.
const tracker::TargetResult* PageReports::centre(const tracker::FrameResult& result) const {
  for (const std::string& name : recognised_)
    for (const tracker::TargetResult& t : result.targets)
      if (t.name == name && (t.status == tracker::TargetStatus::Detected || t.status == tracker::TargetStatus::Tracked))
        return &t;
  return nullptr;
}

// The camera seen from the centre page: the inverse of the page's pose, applied to where
// the scene puts that page's target (its place, turn and scale). A page lost (extended at its last pose) is no centre;
// with none seen, the camera stays where it was.
void PageReports::place_camera(eng::World& world, const tracker::FrameResult& result) {
  eng::Camera* camera = world.main_camera();
  const tracker::TargetResult* seen = centre(result);
  if (!camera || !seen) return;
  for (eng::SceneObject* o : world.objects_named(seen->name)) {
    if (!o->active() || !o->find<eng::ImageTarget>()) continue;
    const eng::Vec3 centre(static_cast<float>(seen->pose.tvec[0]), static_cast<float>(-seen->pose.tvec[1]),
                           static_cast<float>(seen->pose.tvec[2]));
    const eng::Quat turn = glm::inverse(rotation_of(seen->pose));
    // The camera in the page's own space, in metres of paper; the page target's transform
    // takes it into the world, so a scaled target makes a metre of paper span that many
    // scene units and the camera stands as far off in them.
    const eng::Vec3 in_page = -(turn * centre);
    eng::Transform& eye = camera->object().transform();
    eye.set_world_rotation(o->transform().world_rotation() * turn);
    eye.set_world_position(eng::Vec3(o->transform().world_matrix() * eng::Vec4(in_page, 1)));
    return;
  }
}

}  // namespace fa
