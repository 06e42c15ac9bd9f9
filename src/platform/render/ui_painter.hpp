#pragma once
// The user interface over the 3D view: the GUI pass's labels and textures, then every
// enabled canvas of the loaded scenes (by sort order, then scene order) with its active
// widgets laid out on the screen.
#include <vector>

#include "engine/core/gui.hpp"
#include "engine/core/world.hpp"
#include "platform/render/draw_kit.hpp"

namespace fa {

// Draws into the bound framebuffer, `width` x `height` pixels.
void paint_canvases(DrawKit& kit, eng::World& world, int width, int height);
void paint_gui_items(DrawKit& kit, const std::vector<eng::GuiItem>& items, int width, int height);

}  // namespace fa
