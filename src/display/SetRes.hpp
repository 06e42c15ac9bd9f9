#pragma once
// Draws the scene at a reduced resolution: at start-up it makes the shared render target
// "SceneBuffer", a 1/`pixelScale` of the screen in each direction, and points its own
// camera and the camera tagged "UICamera" at it.
#include "engine/components/texture.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Camera;
class Registry;
class World;
}  // namespace eng

namespace fa {

class SetRes : public eng::Behaviour {
 public:
  static constexpr const char* kind = "SetRes";

  // One copy per application, read by the other cameras of the rig and by GetRes.
  struct Shared {
    int pixelScale = 1;
    eng::Asset<eng::RenderTarget> SceneBuffer;
  };
  static Shared& shared(eng::World& world);

  // Screen pixels per buffer pixel for a screen this many pixels high: 2, 3 or 4.
  static int pixel_scale_for(int screen_height);

  void start_up() override;
  void per_frame() override;

 private:
  eng::Camera& ui_camera() const;
};

void register_SetRes(eng::Registry& r);

}  // namespace fa
