#pragma once
// Plain text drawn into an image on the CPU (DejaVu Sans through FreeType), for captions
// of images made without the GPU.
#include <string>

#include "engine/components/texture.hpp"

namespace fa {

// Draws `text` with its top-left corner at (x, top), the image's top row being y = 0,
// clipped to the image; false when the font cannot be opened. With a `max_width` the
// words wrap onto at most `max_lines` lines, an ellipsis ending what does not fit.
bool draw_caption(eng::Texture& image, int x, int top, const std::string& text, int pixel_size,
                  std::array<uint8_t, 4> color, int max_width = 0, int max_lines = 1);

}  // namespace fa
