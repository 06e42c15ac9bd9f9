#pragma once
// The GPU side of the engine's images: a texture per image, uploaded on first use and
// again after code changed and applied it; and a framebuffer per render target, whose
// colour texture is what the target shows when a material or a widget samples it. Scene
// textures with a source file show that file (read once per path) until code applies
// pixels of its own.
#include <GLES3/gl3.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/components/texture.hpp"
#include "engine/core/ref.hpp"

namespace fa {

struct GlTarget {
  GLuint framebuffer = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  bool drawn = false;  // a camera has drawn into it, so its texture is the truth
};

class GlTextures {
 public:
  GlTextures() = default;
  ~GlTextures();
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  // The texture to sample for an image; 0 for none. Render targets that cameras drew
  // into give their framebuffer's texture.
  GLuint texture(const eng::Asset<eng::Texture>& image);
  // A white 1 x 1 texture, for drawing plain colours with the texturing shaders.
  GLuint white();
  // The framebuffer of a render target, made or resized to its current size.
  GlTarget& target(const eng::Asset<eng::RenderTarget>& target);
  // The framebuffer a render target has now, if any.
  const GlTarget* find_target(const eng::Texture* image) const;
  // Hands every drawn target its pixels (before the GPU copies go away).
  void settle_targets();
  // Forgets the GPU copies of images nobody holds any more.
  void drop_unused();
  // Changes whenever what a texture shows may have changed: its pixels were uploaded, a
  // camera drew into it (`drew_into`), or it samples another way. A picture drawn from the
  // same textures with the same stamps has the same pixels.
  uint64_t stamp(GLuint texture) const;
  void drew_into(const GlTarget& target) { touch(target.color); }

 private:
  struct Upload {
    std::weak_ptr<eng::Texture> image;
    GLuint id = 0;
    int width = 0, height = 0, uploads = -1;
    eng::FilterMode filter = eng::FilterMode::bilinear;
  };
  struct Target {
    std::weak_ptr<eng::Texture> image;
    GlTarget gl;
  };
  void upload(Upload& u, const eng::Texture& image);
  // Binds `id` with the sampling an image asks for; a change of sampling is a change of stamp.
  void bind_sampling(GLuint id, eng::FilterMode mode, bool nearest, bool repeat);
  void touch(GLuint id) { stamps_[id].written = ++writes_; }
  // The texture of an image file; 0 when it cannot be read (the image's own pixels show).
  GLuint file_texture(const eng::Texture& image);
  void free(GlTarget& t);
  void forget(GLuint& id);

  std::unordered_map<const eng::Texture*, Upload> uploads_;
  std::unordered_map<const eng::Texture*, Target> targets_;
  std::unordered_map<std::string, GLuint> files_;  // 0: the file could not be read
  GLuint white_ = 0;
  struct Stamp {
    uint64_t written = 0;
    GLint filter = 0, wrap = 0;
  };
  std::unordered_map<GLuint, Stamp> stamps_;
  uint64_t writes_ = 0;
};

// Nearest-pixel sampling for images that ask for it, and for the scene buffer whose
// enlarged pixels must stay sharp.
bool samples_nearest(const eng::Texture& image);

}  // namespace fa
