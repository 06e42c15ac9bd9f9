#pragma once
// Where UI widgets sit on the screen. A canvas covers the whole screen; each RectTransform
// places its rectangle inside its parent's from its anchors, pivot, size and anchored
// position (the object's local x and y). Rectangles are in screen pixels with the origin
// at the bottom-left corner.
#include <optional>

#include "engine/core/gui.hpp"

namespace eng {

class SceneObject;
class Canvas;

// The canvas an object is drawn on (itself or its nearest ancestor with one), if any.
Canvas* canvas_of(const SceneObject& object);
// The object's rectangle on screen; empty when it is on no canvas.
std::optional<Rect> screen_rect(const SceneObject& object, int screen_width, int screen_height);
// The topmost active, interactable control (button, toggle, dropdown) under a screen
// point, among the objects of enabled canvases; later siblings are drawn over earlier ones,
// and canvases of a higher sort order over those of a lower one.
SceneObject* control_at(const class World& world, float x, float y);

}  // namespace eng
