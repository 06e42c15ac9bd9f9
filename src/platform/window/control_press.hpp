#pragma once
// A mouse click on the app's UI, between frames: the topmost control under the point is
// used as a finger would use it.
namespace eng {
class World;
class SceneObject;
}  // namespace eng

namespace fa {

// Clicks the button, flips the toggle or opens the dropdown's list under screen point
// (x, y), bottom-left origin; while a list is open, the press chooses the entry under it
// (if any) and closes the list. Returns the control, or nullptr when the point is on none.
eng::SceneObject* press_control_at(eng::World& world, float x, float y);

// A turn of the mouse wheel over a scroll view: each notch up (positive) shows more of the
// content's top, each notch down more of its bottom. Returns the view, or nullptr when
// the point is on none.
eng::SceneObject* scroll_at(eng::World& world, float x, float y, float notches);

}  // namespace fa
