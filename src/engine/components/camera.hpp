#pragma once
// A camera: what it draws, where to, and the one marked main.
#include <cstdint>

#include "engine/components/texture.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace eng {

// A camera: draws the scene each frame into its output target, or into the screen when it
// has none. One camera of the scene data is marked as the main camera.
class Camera : public Component {
 public:
  static constexpr const char* kind = "Camera";

  bool enabled = true;
  bool main = false;
  float field_of_view = 60;  // vertical, degrees
  float near_plane = 0.3f;
  float far_plane = 1000;
  float depth = 0;  // cameras draw in increasing depth
  Color clear_color{0.19f, 0.30f, 0.47f, 1};
  // Bit n set: the camera draws the objects on layer n. All layers by default.
  uint32_t culling_mask = 0xFFFFFFFFu;
  // The part of its target (or of the screen) it draws into and clears, as fractions of its
  // width and height from the bottom-left corner: all of it by default. A camera drawn
  // after another into a corner shows a second view over the first.
  Vec2 viewport_min{0, 0}, viewport_max{1, 1};

  bool draws_layer(int layer) const { return layer >= 0 && layer < 32 && (culling_mask >> layer & 1u) != 0; }

  Asset<RenderTarget> output_target() const { return target_; }
  void set_output_target(Asset<RenderTarget> t) { target_ = std::move(t); }
  // Width over height of what it draws into: its viewport of its target, else of the screen.
  float aspect() const;
  // The viewport in pixels of a target of that size: x, y (bottom-left), width, height, at
  // least one pixel wide and high, inside the target.
  struct PixelRect {
    int x, y, width, height;
  };
  PixelRect viewport_in(int width, int height) const;
  bool draws_whole_view() const;
  // Draws once, at once, into its output target.
  void render();
  int renders() const { return renders_; }

 private:
  friend class World;
  Asset<RenderTarget> target_;
  int renders_ = 0;
};

}  // namespace eng
