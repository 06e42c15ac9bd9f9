#pragma once
// The GPU helpers one renderer owns and its passes share.
#include "platform/render/font_atlas.hpp"
#include "platform/render/gl_textures.hpp"
#include "platform/render/mesh_painter.hpp"
#include "platform/render/sprite_batch.hpp"

namespace fa {

struct DrawKit {
  GlTextures& textures;
  SpriteBatch& batch;
  FontAtlas& font;
  MeshPainter& meshes;
};

// Depth state for draws that write no depth: tested against a mask laid at depth one half
// when `masked`, else not tested at all.
void set_flat_depth_state(bool masked);

}  // namespace fa
