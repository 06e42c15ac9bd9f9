#include "display/GetRes.hpp"

#include <cmath>

#include "display/SetRes.hpp"
#include "engine/components/camera.hpp"
#include "engine/components/renderer.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

// The shared material: every object that uses it shows the buffer.
void GetRes::start_up() {
  object().get<eng::Renderer>().shared_material()->set_main_texture(SetRes::shared(world()).SceneBuffer);
}

// Until it succeeds once; later screen turns do not resize the rectangle.
void GetRes::per_frame() {
  if (resSet) return;
  eng::Material& material = *object().get<eng::Renderer>().shared_material();
  if (!material.main_texture()) material.set_main_texture(SetRes::shared(world()).SceneBuffer);
  const eng::Camera* camera = world().main_camera();
  if (!camera) eng::missing("no main camera to size the scene buffer's rectangle for");
  float d = camera->near_plane + 0.01f;
  transform().set_local_position({0, 0, d});
  float h = 2 * d * std::tan(camera->field_of_view * 0.017453292f * 0.5f);
  transform().set_local_scale({h * camera->aspect(), h, 0});
  resSet = true;
}

void register_GetRes(eng::Registry& r) { r.add<GetRes>().state("resSet", &GetRes::resSet); }

}  // namespace fa
