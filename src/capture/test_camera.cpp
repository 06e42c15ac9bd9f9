/*
 * Uses only the camera's forward direction, so the camera's position and roll do not affect the
 * text; both references must be set before the first frame.
 */
#include "capture/test_camera.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void test_camera::per_frame() {
  eng::Vec3 forward = cam->object().transform().forward();
  text_pro->object().transform().set_world_rotation(eng::look_rotation(forward, eng::kUp));
}

void register_test_camera(eng::Registry& r) {
  r.add<test_camera>().field("text_pro", &test_camera::text_pro).field("cam", &test_camera::cam);
}

}  // namespace fa
