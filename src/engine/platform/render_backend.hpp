#pragma once
// Drawing. The headless backend fills each camera's target with the camera's clear colour
// and paints the GUI pass's textures onto the screen image, so captures read real pixels;
// a graphics backend draws the scene for real.
#include <array>
#include <cstdint>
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

  // The image of the screen as the frame drew it; row 0 is the bottom row. The headless
  // backend paints it when it is read, so frames nobody looks at cost nothing; a graphics
  // backend reads its frame back then.
  virtual Texture& screen_image();
  // The target pixel reads come from and drawing goes to; empty means the screen.
  Asset<RenderTarget> active_target;

  virtual void begin_frame(World& world);
  virtual void draw_camera(World& world, Camera& camera);
  virtual void draw_gui(World& world, const std::vector<GuiItem>& items);
  virtual void end_frame(World&) {}
  int cameras_drawn() const { return cameras_drawn_; }

 protected:
  void paint_gui(const std::vector<GuiItem>& items);
  std::unique_ptr<Texture> screen_;
  int cameras_drawn_ = 0;
  bool painted_ = true;
  std::array<uint8_t, 4> screen_clear_{0, 0, 0, 255};
  std::vector<GuiItem> gui_textures_;
};

}  // namespace eng
