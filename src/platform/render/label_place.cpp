/*
 * Finds where 3D text labels land on the screen. The loaded scenes are walked for labels the main
 * camera draws, each text is laid out and turned into four scene corners, and the projected
 * corners are bounded by a pixel rectangle. Without a main camera the list is empty.
 */
#include "platform/render/label_place.hpp"

#include <algorithm>
#include <limits>

#include "engine/components/camera.hpp"
#include "engine/components/text3d.hpp"
#include "engine/core/world.hpp"
#include "platform/render/scene_painter.hpp"
#include "platform/render/text_layout.hpp"

namespace fa {

std::array<eng::Vec3, 4> label_corners(FontAtlas& font, const std::string& text, float font_size, eng::Vec3 position,
                                       eng::Quat rotation) {
  TextStyle style;
  style.size = kLabelRaster;
  style.alignment = "middle_center";
  TextBlock block = layout_text(font, text, style);
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  // A text without glyphs keeps the zero box, so its four corners all fall on the position.
  if (!block.glyphs.empty()) {
    x0 = y0 = std::numeric_limits<float>::max(), x1 = y1 = std::numeric_limits<float>::lowest();
    for (const PlacedGlyph& g : block.glyphs)
      x0 = std::min(x0, g.x0), x1 = std::max(x1, g.x1), y0 = std::min(y0, g.y0), y1 = std::max(y1, g.y1);
  }
  // Scene units per layout pixel: font size 20 gives 20 * 0.0005 / 48, so 48 pixels of layout
  // stand 0.01 high.
  float k = font_size * kSceneUnitsPerFontPoint / kLabelRaster;
  eng::Vec3 right = rotation * eng::kRight * k, up = rotation * eng::kUp * k;
  // y grows downwards in the layout.
  auto at = [&](float x, float y) { return position + right * x - up * y; };
  return {at(x0, y1), at(x1, y1), at(x1, y0), at(x0, y0)};
}

namespace {

void gather(const eng::SceneObject& o, const eng::Camera& camera, std::vector<const eng::Text3D*>& out) {
  // An inactive object hides its whole subtree, while an undrawn layer skips only the object's own
  // label.
  if (!o.active()) return;
  if (camera.draws_layer(o.layer()))
    if (auto* t = o.find<eng::Text3D>()) out.push_back(t);
  for (const eng::SceneObject* child : o.children()) gather(*child, camera, out);
}

}  // namespace

std::vector<PlacedLabel> place_labels(eng::World& world, FontAtlas& font) {
  std::vector<PlacedLabel> placed;
  const eng::Camera* camera = world.main_camera();
  if (!camera) return placed;
  std::vector<const eng::Text3D*> labels;
  for (const auto& scene : world.scenes().loaded())
    for (const eng::SceneObject* root : scene->roots) gather(*root, *camera, labels);
  const CameraView view = camera_view(*camera);
  const eng::Mat4 to_clip = view.projection * view.view;
  const float sw = float(world.platform().screen().width()), sh = float(world.platform().screen().height());
  for (const eng::Text3D* label : labels) {
    if (label->text.empty()) continue;
    const eng::Transform& t = label->object().transform();
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    bool in_front = true;
    for (const eng::Vec3& corner :
         label_corners(font, label->text, label->font_size, t.world_position(), t.world_rotation())) {
      const eng::Vec4 clip = to_clip * eng::Vec4(corner, 1);
      // Dividing by a w of zero or less would give a meaningless point, so one such corner drops
      // the whole label.
      if (clip.w <= 0) in_front = false;
      if (!in_front) break;
      const float x = (clip.x / clip.w + 1) * 0.5f * sw, y = (clip.y / clip.w + 1) * 0.5f * sh;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    // The rectangle is not cut to the screen, so a label beside the view is still listed.
    if (in_front) placed.push_back({&label->object(), {x0, y0, x1 - x0, y1 - y0}});
  }
  return placed;
}

}  // namespace fa
