#pragma once
// What is wrong with the screen as the UI is laid out now, found from the widgets'
// rectangles and the text layout the renderer uses (no pixels drawn): a control whose
// centre presses another control or none, a text that runs out of its widget or off the
// screen, two texts that overlap, a text on an opaque backdrop that is hard to read.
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

// Where a text's lines are on the screen (bottom-left origin), clipped by its scroll views.
struct PlacedText {
  const eng::SceneObject* object = nullptr;
  eng::Rect widget, ink;
  bool clipped = false;  // some of it lies outside a scroll view
};

// Every shown text of the enabled canvases, in drawing order.
std::vector<PlacedText> place_texts(eng::World& world, FontAtlas& font);

// One line per fault, naming the objects by path; empty when the screen is sound.
std::vector<std::string> layout_problems(eng::World& world, FontAtlas& font);

// The contrast ratio of two opaque colours, 1 to 21.
float contrast_ratio(eng::Color a, eng::Color b);

}  // namespace fa
