/*
 * Turns the engine's images into OpenGL texture ids and keeps one GL object for as long as it can
 * be reused. A lookup tries a drawn render target first, then the image's source file, then its
 * bytes in memory. Uploads and targets are keyed by the image's address and hold a weak reference,
 * which shows when that address belongs to a new image; file pictures are keyed by path. Beside
 * each id sits a stamp that moves on when its sampling changes, so callers can tell whether
 * something drawn from it is out of date. The calls need the GL context current.
 */
#include "platform/render/gl_textures.hpp"

#include <algorithm>
#include <iostream>
#include <vector>

#include "platform/system/png_codec.hpp"

namespace fa {

namespace {

// ARGB images are stored a, r, g, b; GL (and WebGL, which cannot swizzle a sampler's
// channels) takes r, g, b, a.
std::vector<uint8_t> rgba_of_argb(const std::vector<uint8_t>& argb) {
  std::vector<uint8_t> rgba(argb.size());
  // One pixel {255, 10, 20, 30} becomes {10, 20, 30, 255}. The i + 3 bound keeps a trailing
  // partial pixel from being read past the end.
  for (size_t i = 0; i + 3 < argb.size(); i += 4)
    rgba[i] = argb[i + 1], rgba[i + 1] = argb[i + 2], rgba[i + 2] = argb[i + 3], rgba[i + 3] = argb[i];
  return rgba;
}

}  // namespace

// Images repeat, so that scrolling texture offsets wrap around; drawn targets do not.
void GlTextures::bind_sampling(GLuint id, eng::FilterMode mode, bool nearest, bool repeat) {
  // Bound before the early return below, so the texture is bound on return even when its sampling
  // already matches.
  glBindTexture(GL_TEXTURE_2D, id);
  GLint f = (nearest || mode == eng::FilterMode::point) ? GL_NEAREST : GL_LINEAR;
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  Stamp& s = stamps_[id];
  if (s.filter == f && s.wrap == wrap) return;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // The same pixels drawn with another filter or wrap look different, so this counts as a write
  // and gives a new stamp.
  s.filter = f, s.wrap = wrap, s.written = ++writes_;
}

// Gives 0 for an id without an entry; compare stamps for equality with one taken earlier.
uint64_t GlTextures::stamp(GLuint texture) const {
  auto it = stamps_.find(texture);
  return it == stamps_.end() ? 0 : it->second.written;
}

bool samples_nearest(const eng::Texture& image) {
  return image.filter() == eng::FilterMode::point || image.name() == "SceneBuffer";
}

GlTextures::~GlTextures() {
  for (auto& [key, u] : uploads_) glDeleteTextures(1, &u.id);
  for (auto& [key, t] : targets_) free(t.gl);
  for (auto& [path, id] : files_)
    if (id) glDeleteTextures(1, &id);
  if (white_) glDeleteTextures(1, &white_);
}

GLuint GlTextures::white() {
  if (white_) return white_;
  const uint8_t pixel[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  touch(white_);
  bind_sampling(white_, eng::FilterMode::point, true, false);
  return white_;
}

GLuint GlTextures::texture(const eng::Asset<eng::Texture>& image) {
  if (!image || image->width() == 0 || image->height() == 0) return 0;
  const eng::Texture* key = image.get();
  // The expiry test stops a new image at a recycled address from getting the old target's picture.
  // A target not yet marked drawn falls through to the other sources.
  if (auto t = targets_.find(key); t != targets_.end() && !t->second.image.expired() && t->second.gl.drawn) {
    bind_sampling(t->second.gl.color, image->filter(), samples_nearest(*image), false);
    return t->second.gl.color;
  }
  // An image whose bytes were uploaded by the program no longer matches its file, so only a count
  // of 0 goes there. An id of 0 falls through to the upload below.
  if (image->uploads() == 0 && !image->source().empty())
    if (GLuint id = file_texture(*image)) return id;
  Upload& u = uploads_[key];
  if (u.image.expired() && u.id) {  // the address was reused by a new image
    forget(u.id);
    u = Upload{};
  }
  u.image = image.shared();
  // Unchanged images cost only these comparisons; a new size, upload count or filter sends the
  // whole image again.
  if (!u.id || u.width != image->width() || u.height != image->height() || u.uploads != image->uploads() ||
      u.filter != image->filter())
    upload(u, *image);
  return u.id;
}

void GlTextures::upload(Upload& u, const eng::Texture& image) {
  if (!u.id) glGenTextures(1, &u.id);
  glBindTexture(GL_TEXTURE_2D, u.id);
  bool rgb = image.format() == eng::PixelFormat::rgb24;
  std::vector<uint8_t> reordered;
  if (image.format() == eng::PixelFormat::argb32) reordered = rgba_of_argb(image.bytes());
  const uint8_t* bytes = reordered.empty() ? image.bytes().data() : reordered.data();
  // Rows are tightly packed. An RGB row 5 pixels wide has 15 bytes, but GL's default alignment of
  // 4 would step 16 and skew the picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, rgb ? GL_RGB8 : GL_RGBA8, image.width(), image.height(), 0, rgb ? GL_RGB : GL_RGBA,
               GL_UNSIGNED_BYTE, bytes);
  touch(u.id);
  bind_sampling(u.id, image.filter(), samples_nearest(image), true);
  u.width = image.width(), u.height = image.height(), u.uploads = image.uploads(), u.filter = image.filter();
}

GLuint GlTextures::file_texture(const eng::Texture& image) {
  // The entry goes in as 0 before decoding, so a file that fails is not decoded again: later calls
  // find the 0 and return it. Images naming the same path share one texture.
  auto [it, fresh] = files_.try_emplace(image.source(), 0);
  if (!fresh) {
    if (it->second) bind_sampling(it->second, image.filter(), samples_nearest(image), true);
    return it->second;
  }
  DecodedPng png;
  std::string error;
  // No larger than the scene declares it (by default the size its header gave at load).
  if (!decode_png_file(image.source(), png, error, {image.width(), image.height()})) {
    // Said once: the failure is remembered with the file.
    std::cerr << "fascicolo-ar: texture '" << image.name() << "' is drawn without its picture: " << error << "\n";
    return 0;
  }
  // The file has its top row first; images are drawn with the bottom row at v = 0.
  std::vector<uint8_t> rows(png.rgba.size());
  const size_t stride = size_t(png.width) * 4;
  // With a height of 4, row 0 is copied from file row 3 and row 3 from file row 0.
  for (int y = 0; y < png.height; ++y)
    std::copy_n(png.rgba.begin() + long(size_t(png.height - 1 - y) * stride), stride,
                rows.begin() + long(size_t(y) * stride));
  glGenTextures(1, &it->second);
  glBindTexture(GL_TEXTURE_2D, it->second);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, png.width, png.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  touch(it->second);
  bind_sampling(it->second, image.filter(), samples_nearest(image), true);
  return it->second;
}

// Reuses the framebuffer while the size stays the same, and otherwise frees and rebuilds it. Only
// a rebuild leaves it bound, so callers must bind it themselves.
GlTarget& GlTextures::target(const eng::Asset<eng::RenderTarget>& image) {
  Target& t = targets_[image.get()];
  if (t.image.expired() && t.gl.framebuffer) free(t.gl);
  t.image = std::static_pointer_cast<eng::Texture>(image.shared());
  if (t.gl.framebuffer && t.gl.width == image->width() && t.gl.height == image->height()) return t.gl;
  free(t.gl);
  GlTarget& g = t.gl;
  g.width = image->width(), g.height = image->height();
  glGenTextures(1, &g.color);
  glBindTexture(GL_TEXTURE_2D, g.color);
  // Null allocates storage without filling it; the contents are undefined until something clears
  // or draws the target.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.width, g.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  touch(g.color);
  bind_sampling(g.color, image->filter(), samples_nearest(*image), false);
  glGenRenderbuffers(1, &g.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, g.width, g.height);
  glGenFramebuffers(1, &g.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
  return g;
}

// Unlike target(), this creates nothing: it returns null if the image has no live framebuffer.
const GlTarget* GlTextures::find_target(const eng::Texture* image) const {
  auto it = targets_.find(image);
  if (it == targets_.end() || it->second.image.expired() || !it->second.gl.framebuffer) return nullptr;
  return &it->second.gl;
}

void GlTextures::settle_targets() {
  // The lock keeps each image alive during its call and skips those already gone.
  for (auto& [key, t] : targets_)
    if (auto image = t.image.lock()) image->settle();
}

void GlTextures::forget(GLuint& id) {
  // GL may hand the same id out again. A leftover entry could match the new texture's filter and
  // wrap, so bind_sampling would skip setting them and leave GL's default mipmap filter on a
  // texture without mipmaps.
  stamps_.erase(id);
  glDeleteTextures(1, &id);
  id = 0;
}

void GlTextures::free(GlTarget& t) {
  if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
  if (t.color) forget(t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = GlTarget{};
}

// Frees the GL objects of images that no longer exist, which otherwise stay until their address is
// reused. File textures and the white pixel are kept until destruction.
void GlTextures::drop_unused() {
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    if (!it->second.image.expired()) {
      ++it;
      continue;
    }
    forget(it->second.id);
    it = uploads_.erase(it);
  }
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (!it->second.image.expired()) {
      ++it;
      continue;
    }
    free(it->second.gl);
    it = targets_.erase(it);
  }
}

}  // namespace fa
