/*
 * Looks at its camera's target on each frame and fills in the buffer shared by SetRes only when
 * there is none, so another target stays in place.
 */
#include "display/SetSceneBuffer.hpp"

#include "display/SetRes.hpp"
#include "engine/components/camera.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void SetSceneBuffer::per_frame() {
  eng::Camera& own = object().get<eng::Camera>();
  if (!own.output_target()) own.set_output_target(SetRes::shared(world()).SceneBuffer);
}

void register_SetSceneBuffer(eng::Registry& r) { r.add<SetSceneBuffer>(); }

}  // namespace fa
