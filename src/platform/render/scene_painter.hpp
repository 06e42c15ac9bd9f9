#pragma once
// One camera's view of the loaded scenes: the meshes of active, enabled renderers, line
// renderers, particles and 3D text labels on the layers of the camera's culling mask,
// opaque things first in scene order, then the blended ones from far to near.
#include "engine/components/camera.hpp"
#include "engine/core/world.hpp"
#include "platform/render/draw_kit.hpp"

namespace fa {

struct CameraView {
  eng::Mat4 view{1}, projection{1};
  eng::Vec3 eye{0, 0, 0}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
};

// Left-handed: x right, y up, z forward into the picture.
CameraView camera_view(const eng::Camera& camera);

// `drawing_into` is the image being drawn (a render target) or null for the screen:
// surfaces that would show that very image are left out, since nothing can sample the
// picture it is being drawn into.
void paint_scene(DrawKit& kit, eng::World& world, const eng::Camera& camera, const eng::Texture* drawing_into);

}  // namespace fa
