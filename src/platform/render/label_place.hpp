#pragma once
// Where the 3D text labels stand, as the renderer draws them: a label is its text laid out
// at a fixed raster size and scaled into the scene by its font size, centred on its object
// and turned as the object is. The same numbers draw the labels and tell where they land on
// the screen, so a check of the screen sees what a pupil sees.
#include <array>
#include <string>
#include <vector>

#include "engine/core/gui.hpp"
#include "engine/core/math.hpp"
#include "platform/render/font_atlas.hpp"

namespace eng {
class World;
class SceneObject;
}  // namespace eng

namespace fa {

// Labels are rasterised at this size: a label of font size 20 stands one hundredth of a
// scene unit high, which suits the lessons on a page.
constexpr int kLabelRaster = 48;
constexpr float kSceneUnitsPerFontPoint = 0.0005f;

// The corners of a label's laid-out text in the scene (lower left, lower right, upper
// right, upper left, as the label faces its reader).
std::array<eng::Vec3, 4> label_corners(FontAtlas& font, const std::string& text, float font_size, eng::Vec3 position,
                                       eng::Quat rotation);

// A shown label and the screen rectangle (pixels, bottom-left origin) that holds its text
// as the main camera sees it.
struct PlacedLabel {
  const eng::SceneObject* object = nullptr;
  eng::Rect rect;
};

// Every label of an active object that the main camera draws and has in front of it.
std::vector<PlacedLabel> place_labels(eng::World& world, FontAtlas& font);

}  // namespace fa
