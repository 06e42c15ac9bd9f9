#pragma once
// Plain text drawn into an image on the CPU (DejaVu Sans through FreeType), for captions
// of images made without the GPU.
#include <string>

#include "engine/components/texture.hpp"

namespace fa {

// Draws `text` in one line, its top-left corner at (x, top) with the image's top row as
// y = 0, clipped to the image; false when the font cannot be opened.
bool draw_caption(eng::Texture& image, int x, int top, const std::string& text, int pixel_size,
                  std::array<uint8_t, 4> color);

}  // namespace fa
