#pragma once
// The user interface over the 3D view: the GUI pass's labels and textures, then every
// enabled canvas of the loaded scenes (by sort order, then scene order) with its active
// widgets laid out on the screen.
#include <vector>

#include "engine/core/gui.hpp"
#include "engine/core/world.hpp"
#include "platform/render/draw_kit.hpp"
#include "platform/render/ui_draws.hpp"

namespace fa {

// Records the draws into `out`, restarted for the framebuffer's size; nothing is drawn yet
// (textures the draws use may be uploaded).
void record_canvases(DrawKit& kit, eng::World& world, UiDraws& out);
void record_gui_items(DrawKit& kit, const std::vector<eng::GuiItem>& items, UiDraws& out);

}  // namespace fa
