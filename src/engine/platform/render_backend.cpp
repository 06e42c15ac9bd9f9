/*
 * Draws a frame without graphics hardware, and the screen part of it lazily. begin_frame() resets
 * the state, draw_camera() fills a target directly or just notes the screen's clear colour, and
 * draw_gui() queues textures. Pixels of the screen are produced when screen_image() is first read
 * after such a change, which painted_ tracks.
 */
#include "engine/platform/render_backend.hpp"

#include <algorithm>
#include <cmath>

#include "engine/components/camera.hpp"
#include "engine/components/texture.hpp"
#include "engine/core/world.hpp"

namespace eng {

namespace {
// Clamping comes first so the cast cannot wrap: 1.7 gives 255, and 0.5 gives 127.5, rounded to
// 128.
std::array<uint8_t, 4> bytes_of(Color c) {
  auto b = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
// The camera clears its viewport of the target with its colour.
void fill_view(Texture& target, const Camera& camera) {
  if (camera.draws_whole_view()) return target.fill(bytes_of(camera.clear_color));
  const Camera::PixelRect r = camera.viewport_in(target.width(), target.height());
  const std::array<uint8_t, 4> c = bytes_of(camera.clear_color);
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) target.set_pixel(x, y, c);
}
}  // namespace

RenderBackend::RenderBackend() : screen_(std::make_unique<Texture>(1, 1, PixelFormat::rgba32)) {
  screen_->set_name("screen");
}
// Defined here because the header only declares Texture, and unique_ptr needs the full type to
// delete it.
RenderBackend::~RenderBackend() = default;

Texture& RenderBackend::screen_image() {
  if (!painted_) {
    painted_ = true;
    screen_->fill(screen_clear_);
    paint_gui(gui_textures_);
  }
  return *screen_;
}

void RenderBackend::begin_frame(World& world) {
  Screen& s = world.platform().screen();
  if (screen_->width() != s.width() || screen_->height() != s.height()) screen_->resize(s.width(), s.height());
  screen_clear_ = {0, 0, 0, 255};
  gui_textures_.clear();
  painted_ = false;
  cameras_drawn_ = 0;
}

void RenderBackend::draw_camera(World&, Camera& camera) {
  ++cameras_drawn_;
  Asset<RenderTarget> target = camera.output_target();
  if (target) {
    fill_view(*target, camera);
  } else {
    // A camera on the screen starts the image over: its colour replaces the previous one and
    // textures queued so far are dropped.
    screen_clear_ = bytes_of(camera.clear_color);
    gui_textures_.clear();
    painted_ = false;
  }
}

// Paints each texture stretched over its rectangle (nearest pixel, alpha over); the GUI's
// top-left origin is flipped to the screen's bottom-left one. Labels are left to a
// renderer with fonts.
void RenderBackend::draw_gui(World&, const std::vector<GuiItem>& items) {
  // Items are copied and appended, so a later call paints over an earlier one.
  for (const GuiItem& item : items)
    if (item.kind == GuiItem::Kind::texture && item.texture) gui_textures_.push_back(item);
  painted_ = false;
}

void RenderBackend::paint_gui(const std::vector<GuiItem>& items) {
  Texture& screen = *screen_;
  for (const GuiItem& item : items) {
    if (item.kind != GuiItem::Kind::texture || !item.texture) continue;
    const Texture& tex = *item.texture;
    if (tex.width() == 0 || tex.height() == 0 || item.rect.width <= 0 || item.rect.height <= 0) continue;
    int x0 = static_cast<int>(std::floor(item.rect.x)), y0 = static_cast<int>(std::floor(item.rect.y));
    int w = static_cast<int>(std::lround(item.rect.width)), h = static_cast<int>(std::lround(item.rect.height));
    for (int gy = 0; gy < h; ++gy)
      for (int gx = 0; gx < w; ++gx) {
        // On a screen 1920 high, GUI row 0 lands on pixel row 1919. Pixels outside the screen are
        // skipped below.
        int sx = x0 + gx, sy = screen.height() - 1 - (y0 + gy);
        if (sx < 0 || sy < 0 || sx >= screen.width() || sy >= screen.height()) continue;
        // Integer division picks the nearest source pixel: a texture 4 wide drawn 8 wide reads
        // column 2 for gx 5. Texture rows also count from the bottom, hence the second flip.
        int tx = gx * tex.width() / w, ty = tex.height() - 1 - gy * tex.height() / h;
        auto src = tex.pixel(tx, ty);
        auto dst = screen.pixel(sx, sy);
        float a = src[3] / 255.0f;
        std::array<uint8_t, 4> out;
        for (int k = 0; k < 3; ++k) out[k] = static_cast<uint8_t>(std::lround(src[k] * a + dst[k] * (1 - a)));
        // The screen stays opaque whatever the texture's alpha.
        out[3] = 255;
        screen.set_pixel(sx, sy, out);
      }
  }
}

}  // namespace eng
