#pragma once
// Drawing. The headless backend fills each camera's target with the camera's clear colour
// and paints the GUI pass's textures onto the screen image, so captures read real pixels;
// a graphics backend draws the scene for real.
#include <memory>
#include <vector>

#include "engine/core/gui.hpp"
#include "engine/core/ref.hpp"

namespace eng {

class Camera;
class RenderTarget;
class Texture;
class World;

class RenderBackend {
 public:
  RenderBackend();
  virtual ~RenderBackend();

  // The image of the screen as the frame drew it; row 0 is the bottom row.
  Texture& screen_image() { return *screen_; }
  // The target pixel reads come from and drawing goes to; empty means the screen.
  Asset<RenderTarget> active_target;

  virtual void begin_frame(World& world);
  virtual void draw_camera(World& world, Camera& camera);
  virtual void draw_gui(World& world, const std::vector<GuiItem>& items);
  virtual void end_frame(World&) {}
  int cameras_drawn() const { return cameras_drawn_; }

 protected:
  std::unique_ptr<Texture> screen_;
  int cameras_drawn_ = 0;
};

}  // namespace eng
