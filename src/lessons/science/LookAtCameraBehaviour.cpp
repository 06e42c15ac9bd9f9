#include "lessons/science/LookAtCameraBehaviour.hpp"

#include "engine/components/camera.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

eng::Camera* LookAtCameraBehaviour::facing() const {
  if (eng::Camera* drawing = world().current_camera()) return drawing;
  return world().main_camera();
}

void LookAtCameraBehaviour::per_frame() {
  eng::Camera* camera = facing();
  if (!camera) return;
  eng::Vec3 eye = camera->object().transform().world_position();
  // The camera's point at the object's own height: a turn about the vertical only.
  transform().look_at({eye.x, transform().world_position().y, eye.z});
}

void register_LookAtCameraBehaviour(eng::Registry& r) { r.add<LookAtCameraBehaviour>(); }

}  // namespace fa
