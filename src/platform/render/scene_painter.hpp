#pragma once
// One camera's view of the loaded scenes: the meshes of active, enabled renderers, line
// renderers, particles and 3D text labels on the layers of the camera's culling mask,
// opaque things first in scene order, then the blended ones from far to near.
#include <optional>
#include <string>
#include <vector>

#include "engine/components/camera.hpp"
#include "engine/components/light.hpp"
#include "engine/components/line_renderer.hpp"
#include "engine/components/particle_system.hpp"
#include "engine/components/renderer.hpp"
#include "engine/components/text3d.hpp"
#include "engine/core/world.hpp"
#include "platform/render/draw_kit.hpp"

namespace fa {

struct CameraView {
  eng::Mat4 view{1}, projection{1};
  eng::Vec3 eye{0, 0, 0}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
};

// Left-handed: x right, y up, z forward into the picture.
CameraView camera_view(const eng::Camera& camera);

// A 3D text label as it stands when its camera draws, kept to be drawn later.
struct LabelDraw {
  std::string text;
  eng::Color color;
  float font_size = 0;
  eng::Vec3 position{0, 0, 0};
  eng::Quat rotation{1, 0, 0, 0};
  float depth = 0;  // along the camera's view
  bool operator==(const LabelDraw&) const = default;
};

// Labels seen by a camera that draws into a coarse image (the scene buffer), to be drawn
// over the screen at its own resolution, where they can be read.
struct HeldLabels {
  eng::Mat4 view_projection{1};
  std::vector<LabelDraw> labels;
  bool operator==(const HeldLabels&) const = default;
};

// What one camera draws: the things on objects whose layer is in its culling mask, and
// the light (from any layer, since it lights whatever the camera draws).
struct SceneContents {
  std::vector<const eng::Renderer*> meshes;
  std::vector<const eng::LineRenderer*> lines;
  std::vector<const eng::ParticleSystem*> particles;
  std::vector<const eng::Text3D*> labels;
  const eng::Light* light = nullptr;
};

SceneContents gather_scene(eng::World& world, const eng::Camera& camera);

// Only opaque meshes write depth, so only a view with one needs the depth buffer: without,
// everything else is drawn over the picture in order and nothing is hidden.
bool tests_depth(const SceneContents& contents);

// `drawing_into` is the image being drawn (a render target) or null for the screen:
// surfaces that would show that very image are left out, since nothing can sample the
// picture it is being drawn into. With `hold`, the camera's labels go there instead of
// into the picture. `projection` replaces the camera's own (a device camera's lens).
void paint_scene(DrawKit& kit, eng::World& world, const eng::Camera& camera, const SceneContents& contents,
                 const eng::Texture* drawing_into, HeldLabels* hold = nullptr,
                 const std::optional<eng::Mat4>& projection = std::nullopt);

// Draws held labels over whatever is bound, far ones first, not hidden by the depth there;
// with `masked`, only where the depth buffer holds more than one half.
void paint_held_labels(DrawKit& kit, const HeldLabels& held, bool masked = false);

}  // namespace fa
