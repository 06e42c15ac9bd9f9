#pragma once
// Publishes where the render camera is, how it is turned and the width-to-height ratio of
// its view, in class-wide fields that the billboard and offset behaviours read.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Camera;
class Registry;
class SceneObject;
class Transform;
class World;
}  // namespace eng

namespace fa {

class CameraLocationTracker : public eng::Behaviour {
 public:
  static constexpr const char* kind = "CameraLocationTracker";

  // One copy per application, written by every tracker.
  struct Shared {
    eng::Ref<eng::SceneObject> CameraToTrack;
    eng::Vec3 cameraLoc{0, 0, 0};
    eng::Ref<eng::Transform> cameraTransform;
    float Aspect = 0;
  };
  static Shared& shared(eng::World& world);

  std::string RuntimeCamTag = "RenderCamera";
  bool DebugReport = false;

  void start_up() override;
  void after_camera_draw() override;

 private:
  Shared& fields() const;
  eng::Camera& tracked_camera() const;
  void search_again();
};

void register_CameraLocationTracker(eng::Registry& r);

}  // namespace fa
