#pragma once
// Where UI widgets sit on the screen. A canvas covers the whole screen; each RectTransform
// places its rectangle inside its parent's from its anchors, pivot, size and anchored
// position (the object's local x and y), in the canvas's units, which the canvas's scale
// turns into screen pixels. Rectangles are in screen pixels with the origin at the
// bottom-left corner.
#include <optional>

#include "engine/core/gui.hpp"

namespace eng {

class SceneObject;
class Canvas;

// The canvas an object is drawn on (itself or its nearest ancestor with one), if any.
Canvas* canvas_of(const SceneObject& object);
// Screen pixels per canvas unit for the widgets of an object's outermost canvas: 1 for a
// canvas without a reference size or an object on no canvas.
float canvas_scale(const SceneObject& object, int screen_width, int screen_height);
// The object's rectangle on screen; empty when it is on no canvas.
std::optional<Rect> screen_rect(const SceneObject& object, int screen_width, int screen_height);
// The rectangle that clips what an object draws (its nearest ancestor's with a clipping
// mask, itself excluded), if any.
std::optional<Rect> clip_rect(const SceneObject& object, int screen_width, int screen_height);
// Where entry `index` of a dropdown's list lies when the list is open: one dropdown height
// per entry, below the dropdown, or above it where the list would run off the screen.
std::optional<Rect> dropdown_entry_rect(const SceneObject& dropdown, int index, int screen_width, int screen_height);
// The entry of an open dropdown's list under a screen point; -1 for none.
int dropdown_entry_at(const SceneObject& dropdown, float x, float y, int screen_width, int screen_height);
// The active dropdown whose list is open, if any (a press anywhere closes it).
SceneObject* open_dropdown(const class World& world);
// The innermost active scroll view under a screen point, on an enabled canvas, if any.
SceneObject* scroll_view_at(const class World& world, float x, float y);
// The topmost active, interactable control (button, toggle, dropdown) under a screen
// point, among the objects of enabled canvases; later siblings are drawn over earlier ones,
// and canvases of a higher sort order over those of a lower one. A control is found only
// where its clipping mask lets it show.
SceneObject* control_at(const class World& world, float x, float y);

}  // namespace eng
