#include "display/SetChild.hpp"

#include "display/SetRes.hpp"
#include "engine/components/camera.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

// On becoming active the target is set without looking at the camera's current one.
void SetChild::activated() { object().get<eng::Camera>().set_output_target(SetRes::shared(world()).SceneBuffer); }

void SetChild::per_frame() {
  eng::Camera& own = object().get<eng::Camera>();
  if (!own.output_target()) own.set_output_target(SetRes::shared(world()).SceneBuffer);
}

void register_SetChild(eng::Registry& r) { r.add<SetChild>(); }

}  // namespace fa
