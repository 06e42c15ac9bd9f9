#pragma once
// A mouse click on the app's UI, between frames: the topmost control under the point is
// used as a finger would use it.
namespace eng {
class World;
class SceneObject;
}  // namespace eng

namespace fa {

// Clicks the button, flips the toggle or moves the dropdown to its next entry (wrapping
// round) under screen point (x, y), bottom-left origin. Returns the control, or nullptr
// when the point is on none.
eng::SceneObject* press_control_at(eng::World& world, float x, float y);

}  // namespace fa
