#include "platform/render/gl_renderer.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <stdexcept>

#include "engine/components/camera.hpp"
#include "engine/components/texture.hpp"
#include "engine/core/world.hpp"
#include "platform/render/camera_picture.hpp"
#include "platform/render/draw_kit.hpp"
#include "platform/render/frame_damage.hpp"
#include "platform/render/gl_context.hpp"
#include "platform/render/scene_painter.hpp"
#include "platform/render/screen_composite.hpp"
#include "platform/render/ui_draws.hpp"
#include "platform/render/ui_painter.hpp"

namespace fa {

// The context comes first so that it is destroyed last, after every GL object.
struct GlRenderer::Gpu {
  std::unique_ptr<GlContext> context;
  std::unique_ptr<GlTextures> textures;
  std::unique_ptr<SpriteBatch> batch;
  std::unique_ptr<FontAtlas> font;
  std::unique_ptr<MeshPainter> meshes;
  std::unique_ptr<ScreenComposite> composite;
  GlTarget screen;
  HeldLabels held_labels;  // the scene buffer's, this frame
  // The user interface's layer and the draws it holds; `ui_next` is this frame's list.
  GlLayer ui_layer;
  UiDraws ui_drawn, ui_next, gui_items;
  bool ui_layer_valid = false;
  LayerTiles ui_tiles;
  std::vector<uint8_t> ui_pixels;
  // Where the layer changed since its opaque tiles were last put on the screen.
  std::vector<eng::Rect> ui_changed;
  // The view the composite will draw (its labels wait in `held_labels`), and a layer for
  // those labels when the view cannot be drawn tile by tile.
  std::optional<QuadPicture> waiting_picture;
  eng::Color waiting_backdrop;
  const GlTarget* waiting_source = nullptr;  // the target the picture shows
  eng::FilterMode waiting_filter = eng::FilterMode::point;
  // What the screen shows from the last composite drawn tile by tile, so that the next
  // one draws only where something it is made from changed.
  struct Shown {
    bool valid = false;
    GLuint ui = 0;
    QuadPicture picture;
    eng::FilterMode filter = eng::FilterMode::point;
    std::vector<uint8_t> buffer;
    HeldLabels labels;
    uint64_t font_generation = 0;
    UiDraws items;
  } shown;
  UiDraws no_items;
  // Where the screen changed since its pixels were last read back; all of it when unknown.
  std::vector<eng::Rect> unread;
  bool unread_all = true;
  // The screen's pixels are read back by the CPU (a window, captures, saved frames), not
  // copied on the GPU (a web page's canvas). Only then is a frame kept from the one
  // before: it costs a read-back of the scene buffer, which stalls a GPU.
  bool read_by_cpu = false;
  GlLayer label_layer;
  // The kit holds references only, so it is cheap to build for each call but must not outlive this
  // struct.
  DrawKit kit() { return {*textures, *batch, *font, *meshes}; }
};

GlRenderer::GlRenderer() : gpu_(std::make_unique<Gpu>()) {}

std::unique_ptr<GlRenderer> GlRenderer::create(std::string& error) {
  auto context = make_gl_context(error);
  if (!context) return nullptr;
  std::unique_ptr<GlRenderer> r(new GlRenderer);
  r->gpu_->context = std::move(context);
  try {
    r->gpu_->textures = std::make_unique<GlTextures>();
    r->gpu_->batch = std::make_unique<SpriteBatch>();
    r->gpu_->font = std::make_unique<FontAtlas>();
    r->gpu_->meshes = std::make_unique<MeshPainter>();
    r->gpu_->composite = std::make_unique<ScreenComposite>();
  } catch (const std::exception& e) {
    error = std::string("GL renderer: ") + e.what();
    return nullptr;
  }
  return r;
}

GlRenderer::~GlRenderer() {
  if (!gpu_->context) return;
  gpu_->context->make_current();
  Gpu& g = *gpu_;
  // Targets drawn but not read yet get their pixels while the GPU still holds them.
  if (g.textures) g.textures->settle_targets();
  if (g.screen.framebuffer) glDeleteFramebuffers(1, &g.screen.framebuffer);
  if (g.screen.color) glDeleteTextures(1, &g.screen.color);
  if (g.screen.depth) glDeleteRenderbuffers(1, &g.screen.depth);
  g.ui_layer.release(), g.label_layer.release();
  g.composite.reset(), g.meshes.reset(), g.font.reset(), g.batch.reset(), g.textures.reset();
}

void GlRenderer::set_asset_folder(const std::filesystem::path& folder) { gpu_->meshes->set_mesh_folder(folder); }

void GlRenderer::ensure_screen(int width, int height) {
  width = std::max(width, 1), height = std::max(height, 1);
  GlTarget& s = gpu_->screen;
  if (s.framebuffer && s.width == width && s.height == height) return;
  if (!s.framebuffer) {
    glGenFramebuffers(1, &s.framebuffer);
    glGenTextures(1, &s.color);
    glGenRenderbuffers(1, &s.depth);
  }
  s.width = width, s.height = height;
  glBindTexture(GL_TEXTURE_2D, s.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindRenderbuffer(GL_RENDERBUFFER, s.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.depth);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  screen_->resize(width, height);
  screen_stale_ = true;
  forget_screen();
}

// The screen is opaque whatever blending would leave in its alpha channel: drawing never
// writes its alpha, and clears and the composite write 1 there.
void GlRenderer::bind_screen() {
  glBindFramebuffer(GL_FRAMEBUFFER, gpu_->screen.framebuffer);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  glViewport(0, 0, gpu_->screen.width, gpu_->screen.height);
}

// A clear of every channel is a plain fill; one with a channel masked is drawn pixel by
// pixel on a software rasteriser. The alpha it writes is the 1 the screen always has.
void GlRenderer::clear_screen(eng::Color c) {
  glBindFramebuffer(GL_FRAMEBUFFER, gpu_->screen.framebuffer);
  glViewport(0, 0, gpu_->screen.width, gpu_->screen.height);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(c.r, c.g, c.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  bind_screen();
  forget_screen();
}

void GlRenderer::begin_frame(eng::World& world) {
  gpu_->context->make_current();
  settle_screen();
  cameras_drawn_ = 0;
  gpu_->held_labels.labels.clear();
  gpu_->textures->drop_unused();
  eng::Screen& s = world.platform().screen();
  ensure_screen(s.width(), s.height());
  // A camera drawing on the screen clears it; only a frame without one needs this black.
  screen_state_ = Screen::untouched;
  screen_stale_ = true;
}

void GlRenderer::clear_screen_if_untouched() {
  if (screen_state_ != Screen::untouched) return;
  clear_screen({0, 0, 0, 1});
  screen_state_ = Screen::drawn;
}

// A view held for the composite is drawn now, for whatever comes next needs the screen's
// pixels or changes what the view samples.
void GlRenderer::settle_screen() {
  if (screen_state_ != Screen::waiting) return;
  compose_screen(0);
  screen_state_ = Screen::drawn;
  screen_stale_ = true;
}

// The held view, its labels, and the user interface's layer `ui` (0: none) over them, in
// one full-screen pass or, for a picture covering the screen evenly, tile by tile.
void GlRenderer::compose_screen(unsigned ui, const UiDraws* items) {
  Gpu& g = *gpu_;
  const QuadPicture& picture = *g.waiting_picture;
  const int width = g.screen.width, height = g.screen.height;
  DrawKit kit = g.kit();
  if (!covers_screen_evenly(picture, width, height)) {
    forget_screen();
    bool labels = !g.held_labels.labels.empty();
    if (labels) {
      g.label_layer.fit(width, height);
      g.label_layer.begin_drawing();
      paint_held_labels(kit, g.held_labels);
    }
    bind_screen();
    g.composite->draw(picture, g.waiting_backdrop, labels ? g.label_layer.color : 0, items ? 0 : ui);
    if (items) {
      items->play(kit);
      if (ui) g.composite->draw_over(ui);
    }
  } else {
    compose_tiles(ui, items);
  }
  g.held_labels.labels.clear();
  g.waiting_picture.reset();
}

void GlRenderer::forget_screen() {
  screen_holds_ui_ = false;
  gpu_->shown.valid = false;
  gpu_->unread_all = true;
}

namespace {

glm::mat3 pixel_scale(int width, int height) {
  return glm::mat3(glm::vec3(1.0f / float(width), 0, 0), glm::vec3(0, 1.0f / float(height), 0), glm::vec3(0, 0, 1));
}

bool same_sampling(const QuadPicture& a, const QuadPicture& b) {
  return a.texture == b.texture && a.uv_of_pixel == b.uv_of_pixel && a.tint == b.tint && a.offset == b.offset;
}

// Each rectangle of `area` in turn as the scissor box of `draw`.
template <class Draw>
void within_each(const std::vector<eng::Rect>& area, Draw draw) {
  glEnable(GL_SCISSOR_TEST);
  for (const eng::Rect& r : area) {
    glScissor(int(r.x), int(r.y), int(r.width), int(r.height));
    draw(r);
  }
  glDisable(GL_SCISSOR_TEST);
}

// Past this many rectangles, drawing the labels and the GUI pass once a rectangle costs
// more than drawing the whole screen.
constexpr size_t kMostDamagedRects = 8;

}  // namespace

// The held picture covers the screen evenly, so it is drawn only where the layer lets it
// show, the labels over it, then the layer's mixed tiles blended. The opaque tiles are
// copied when the screen does not hold them yet, with a depth of 0 that keeps the labels
// out of them; while the layer stays the same there, they are left as they are. Where
// nothing the screen is made from changed since the last such composite (the picture's
// pixels, the labels, the GUI pass, the layer), the screen keeps its pixels.
void GlRenderer::compose_tiles(unsigned ui, const UiDraws* items) {
  Gpu& g = *gpu_;
  const QuadPicture& picture = *g.waiting_picture;
  const int width = g.screen.width, height = g.screen.height;
  DrawKit kit = g.kit();
  std::vector<uint8_t> buffer;
  const GlTarget* source = g.read_by_cpu ? g.waiting_source : nullptr;
  if (source) {
    buffer.resize(size_t(source->width) * source->height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, source->framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, source->width, source->height, GL_RGBA, GL_UNSIGNED_BYTE, buffer.data());
  }
  g.no_items.restart(width, height);
  const std::vector<eng::Rect> area = damaged_area(ui, items ? *items : g.no_items, buffer);
  const eng::Rect whole{0, 0, float(width), float(height)};
  const bool everywhere = area.size() == 1 && area.front() == whole;
  bind_screen();
  if (ui && !screen_holds_ui_) {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    g.composite->draw_rects(ui, pixel_scale(width, height), {0, 0}, eng::Color::white(), g.ui_tiles.opaque, false,
                            width, height, /*depth_mask=*/true);
  } else if (ui) {
    refresh_held_ui(ui);
  }
  std::vector<eng::Rect> seen{whole};
  if (ui) seen = g.ui_tiles.showing;
  if (!everywhere) seen = intersect_rects(seen, area);
  g.composite->draw_rects(picture.texture, picture.uv_of_pixel, picture.offset, picture.tint, seen, false, width,
                          height);
  bind_screen();
  // Like the labels, the GUI pass is kept out of the layer's opaque tiles by the depth there.
  if (everywhere) {
    paint_held_labels(kit, g.held_labels, ui != 0);
    if (items) items->play(kit, std::nullopt, /*masked=*/ui != 0);
  } else if (!area.empty()) {
    if (!g.held_labels.labels.empty())
      within_each(area, [&](const eng::Rect&) { paint_held_labels(kit, g.held_labels, ui != 0); });
    if (items)
      for (const eng::Rect& r : area) items->play(kit, r, /*masked=*/ui != 0);
  }
  if (ui) {
    const std::vector<eng::Rect> mixed = everywhere ? g.ui_tiles.mixed : intersect_rects(g.ui_tiles.mixed, area);
    g.composite->draw_rects(ui, pixel_scale(width, height), {0, 0}, eng::Color::white(), mixed, true, width, height);
  }
  screen_holds_ui_ = ui != 0;
  if (everywhere) g.unread_all = true;
  g.unread.insert(g.unread.end(), area.begin(), area.end());
  // Nobody reading the screen for a long while: the next read takes it all.
  if (g.unread.size() > 64) g.unread.clear(), g.unread_all = true;
  // Without the scene buffer's pixels the next composite draws everything: nothing to keep.
  g.shown.valid = source != nullptr;
  if (g.shown.valid) remember_composite(ui, items, std::move(buffer));
}

std::vector<eng::Rect> GlRenderer::damaged_area(unsigned ui, const UiDraws& items, const std::vector<uint8_t>& buffer) {
  Gpu& g = *gpu_;
  const int width = g.screen.width, height = g.screen.height;
  const std::vector<eng::Rect> whole{{0, 0, float(width), float(height)}};
  const Gpu::Shown& shown = g.shown;
  const QuadPicture& picture = *g.waiting_picture;
  if (!shown.valid || buffer.empty() || shown.ui != ui || (ui && !screen_holds_ui_) ||
      !same_sampling(shown.picture, picture) || shown.filter != g.waiting_filter ||
      shown.font_generation != g.font->generation() || !(shown.labels == g.held_labels) ||
      shown.items.width() != width || shown.items.height() != height)
    return whole;
  TileMask mask;
  mask.reset(width, height);
  // Texture coordinates to screen pixels: the inverse of the composite's own mapping.
  mark_picture_changes(shown.buffer, buffer, g.waiting_source->width, g.waiting_source->height,
                       glm::inverse(picture.uv_of_pixel), mask);
  if (!(items == shown.items)) mask.mark(items.changed_since(shown.items));
  for (const eng::Rect& r : g.ui_changed) mask.mark(r);
  if (mask.all()) return whole;
  std::vector<eng::Rect> area = mask.rects();
  return area.size() > kMostDamagedRects ? whole : area;
}

void GlRenderer::remember_composite(unsigned ui, const UiDraws* items, std::vector<uint8_t> buffer) {
  Gpu& g = *gpu_;
  Gpu::Shown& shown = g.shown;
  shown.ui = ui;
  shown.picture = *g.waiting_picture;
  shown.filter = g.waiting_filter;
  shown.buffer = std::move(buffer);
  shown.labels = g.held_labels;
  shown.font_generation = g.font->generation();
  shown.items = items ? *items : g.no_items;
}

// Where the layer changed, the screen gets its opaque tiles again and the depth that
// keeps the labels out of them: 0 under them, cleared elsewhere.
void GlRenderer::refresh_held_ui(unsigned ui) {
  Gpu& g = *gpu_;
  if (g.ui_changed.empty()) return;
  glDepthMask(GL_TRUE);
  glEnable(GL_SCISSOR_TEST);
  for (const eng::Rect& r : g.ui_changed) {
    glScissor(int(r.x), int(r.y), int(r.width), int(r.height));
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  g.composite->draw_rects(ui, pixel_scale(g.screen.width, g.screen.height), {0, 0}, eng::Color::white(),
                          intersect_rects(g.ui_tiles.opaque, g.ui_changed), false, g.screen.width, g.screen.height,
                          /*depth_mask=*/true);
  g.ui_changed.clear();
}

// Held when the camera draws on the screen and its whole view is the scene buffer's
// picture on a quad; the labels held from the buffer's camera wait with it.
bool GlRenderer::defer_quad_picture(eng::Camera& camera, const SceneContents& contents) {
  Gpu& g = *gpu_;
  if (contents.meshes.size() != 1) return false;
  const auto& slots = contents.meshes.front()->shared_materials();
  if (slots.size() != 1 || !slots.front()) return false;
  eng::Asset<eng::Texture> shown = slots.front()->main_texture();
  const GlTarget* drawn = shown ? g.textures->find_target(shown.get()) : nullptr;
  // Only a picture a camera drew: no code can change it before the composite, since the
  // next camera to draw settles the screen first.
  if (!drawn || !drawn->drawn || drawn->width != shown->width() || drawn->height != shown->height()) return false;
  auto picture =
      sole_quad_picture(contents, camera_view(camera), g.textures->texture(shown), g.screen.width, g.screen.height);
  if (!picture) return false;
  g.waiting_picture = picture;
  g.waiting_backdrop = camera.clear_color;
  g.waiting_source = drawn;
  g.waiting_filter = shown->filter();
  screen_state_ = Screen::waiting;
  screen_stale_ = true;
  return true;
}

void GlRenderer::draw_camera(eng::World& world, eng::Camera& camera) {
  gpu_->context->make_current();
  settle_screen();
  ++cameras_drawn_;
  eng::Asset<eng::RenderTarget> target = camera.output_target();
  GlTarget* into = nullptr;
  if (target && target->width() > 0 && target->height() > 0) into = &gpu_->textures->target(target);
  // A camera may be drawn on demand before the first frame set the screen up.
  eng::Screen& s = world.platform().screen();
  if (!into && !gpu_->screen.framebuffer) ensure_screen(s.width(), s.height());
  SceneContents contents = gather_scene(world, camera);
  bool background = background_ && &camera == world.main_camera();
  // A camera that draws into a part of its target clears and draws only there.
  const bool whole = camera.draws_whole_view();
  if (!into && !background && whole && defer_quad_picture(camera, contents)) return;
  int width = into ? into->width : gpu_->screen.width, height = into ? into->height : gpu_->screen.height;
  const eng::Camera::PixelRect view = camera.viewport_in(width, height);
  const eng::Color& c = camera.clear_color;
  if (into) {
    glBindFramebuffer(GL_FRAMEBUFFER, into->framebuffer);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  } else {
    // Every channel, for a plain fill: the alpha written is the 1 the screen always has.
    glBindFramebuffer(GL_FRAMEBUFFER, gpu_->screen.framebuffer);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    forget_screen();
    screen_state_ = Screen::drawn;
  }
  glViewport(view.x, view.y, view.width, view.height);
  if (!whole) glEnable(GL_SCISSOR_TEST), glScissor(view.x, view.y, view.width, view.height);
  glClearColor(c.r, c.g, c.b, into ? c.a : 1);
  glClear(GL_COLOR_BUFFER_BIT);
  if (!into) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  if (tests_depth(contents)) {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  std::optional<eng::Mat4> lens;
  if (background) lens = draw_background(camera, view.width, view.height);
  DrawKit kit = gpu_->kit();
  // The scene buffer is a fraction of the screen's size: text drawn into it could not be
  // read, so its labels are drawn on the screen, over the buffer's picture, when a camera
  // draws there (the buffer's view fills the screen, so the buffer camera's projection
  // puts them in their places). A camera drawing a corner of the buffer draws its own.
  bool coarse = target && target->name() == "SceneBuffer" && whole;
  if (coarse) gpu_->held_labels.labels.clear();
  paint_scene(kit, world, camera, contents, target.get(), coarse ? &gpu_->held_labels : nullptr, lens);
  if (!whole) glDisable(GL_SCISSOR_TEST);
  if (!into) {
    paint_held_labels(kit, gpu_->held_labels);
    gpu_->held_labels.labels.clear();
    screen_stale_ = true;
    return;
  }
  into->drawn = true;
  gpu_->textures->drew_into(*into);
  // Captures read a target's pixels straight after a camera drew it; most targets are
  // only sampled by the GPU, so the pixels come back only when code reads them.
  eng::Texture* image = target.get();
  image->set_pending_fetch([this, image](std::vector<uint8_t>& bytes) { fetch_target(*image, bytes); });
}

void GlRenderer::fetch_target(const eng::Texture& image, std::vector<uint8_t>& bytes) {
  const GlTarget* t = gpu_->textures->find_target(&image);
  // If the target is no longer known or its size has changed since it was drawn, the bytes are
  // left as they were.
  if (!t || t->width != image.width() || t->height != image.height()) return;
  gpu_->context->make_current();
  bytes.resize(size_t(t->width) * t->height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
  // Rows are read without padding, matching the width * height * 4 buffer; glReadPixels does not
  // check the buffer's size.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
}

std::optional<eng::Mat4> GlRenderer::draw_background(const eng::Camera& camera, int width, int height) {
  eng::Asset<eng::Texture> picture = background_();
  if (!picture || picture->width() == 0 || picture->height() == 0) return std::nullopt;
  DrawKit kit = gpu_->kit();
  GLuint id = kit.textures.texture(picture);
  const eng::Vec2 span = picture_span(width, height, picture->width(), picture->height());
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  kit.batch.begin(eng::Mat4(1));
  kit.batch.set_blend(Blend::alpha);
  kit.batch.quad({eng::Vec3(-span.x, -span.y, 0), eng::Vec3(span.x, -span.y, 0), eng::Vec3(span.x, span.y, 0),
                  eng::Vec3(-span.x, span.y, 0)},
                 {0, 0}, {1, 1}, eng::Color::white(), id);
  kit.batch.flush();
  glDepthMask(GL_TRUE);
  // The scene is drawn through the lens the tracker saw the page with, placed as the picture is.
  return picture_projection(span, picture->width(), picture->height(), background_fov_, camera.near_plane,
                            camera.far_plane);
}

// The layer is drawn again only when this frame's draws differ from those it holds, and
// only where they differ.
void GlRenderer::refresh_ui_layer(eng::World& world) {
  Gpu& g = *gpu_;
  DrawKit kit = g.kit();
  const int width = g.screen.width, height = g.screen.height;
  const eng::Rect whole{0, 0, float(width), float(height)};
  g.ui_next.restart(width, height);
  record_canvases(kit, world, g.ui_next);
  if (g.ui_layer_valid && g.ui_next == g.ui_drawn) return;
  eng::Rect changed = g.ui_layer_valid ? g.ui_next.changed_since(g.ui_drawn) : whole;
  std::swap(g.ui_next, g.ui_drawn);
  if (g.ui_drawn.empty()) {
    g.ui_layer_valid = false;
    screen_holds_ui_ = false;
    return;
  }
  const size_t pixels = size_t(width) * height * 4;
  if (g.ui_layer.fit(width, height) || g.ui_pixels.size() != pixels) changed = whole;
  changed = LayerTiles::whole_tiles(changed, width, height);
  if (changed.width <= 0) return;  // the same pixels
  const bool all = changed.width == whole.width && changed.height == whole.height;
  if (all) {
    g.ui_layer.begin_drawing();
    g.ui_drawn.play(kit);
  } else {
    g.ui_layer.begin_drawing(changed);
    g.ui_drawn.play(kit, changed);
  }
  g.ui_layer_valid = true;
  // Read back once per change, where it changed: which tiles hide the screen, which let it show.
  g.ui_pixels.resize(pixels);
  const int x = int(changed.x), y = int(changed.y);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, width);
  glReadPixels(x, y, int(changed.width), int(changed.height), GL_RGBA, GL_UNSIGNED_BYTE,
               g.ui_pixels.data() + (size_t(y) * width + x) * 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  if (all) {
    g.ui_tiles.classify(g.ui_pixels, width, height);
    screen_holds_ui_ = false;
  } else {
    g.ui_tiles.classify(g.ui_pixels, width, height, changed);
    g.ui_changed.push_back(changed);
  }
}

void GlRenderer::draw_gui(eng::World& world, const std::vector<eng::GuiItem>& items) {
  gpu_->context->make_current();
  Gpu& g = *gpu_;
  eng::Screen& s = world.platform().screen();
  if (!g.screen.framebuffer) ensure_screen(s.width(), s.height());
  refresh_ui_layer(world);
  GLuint ui = g.ui_drawn.empty() ? 0 : g.ui_layer.color;
  // The immediate-mode GUI draws over the 3D view and under the canvases, so that a frame
  // or a label it draws never hides a control (the screenshot's frame crosses the lowest
  // buttons of a portrait screen).
  const UiDraws* gui = nullptr;
  if (!items.empty()) {
    DrawKit kit = g.kit();
    g.gui_items.restart(g.screen.width, g.screen.height);
    record_gui_items(kit, items, g.gui_items);
    gui = &g.gui_items;
  }
  if (screen_state_ == Screen::waiting) {
    compose_screen(ui, gui);
  } else {
    bind_screen();
    if (screen_state_ == Screen::untouched) g.composite->draw(std::nullopt, {0, 0, 0, 1}, 0, gui ? 0 : ui);
    if (gui) {
      DrawKit kit = g.kit();
      bind_screen();
      gui->play(kit);
    }
    if (ui && (gui || screen_state_ != Screen::untouched)) {
      bind_screen();
      g.composite->draw_over(ui);
    }
    forget_screen();
  }
  screen_state_ = Screen::drawn;
  // Used by the composite or, where the screen does not hold the layer, made moot.
  g.ui_changed.clear();
  screen_stale_ = true;
}

void GlRenderer::end_frame(eng::World&) {}

// Only what changed since the last read-back comes back, when that is known: the rest of
// the image already holds the screen's pixels.
eng::Texture& GlRenderer::screen_image() {
  if (!screen_stale_ || !gpu_->screen.framebuffer) return *screen_;
  gpu_->context->make_current();
  settle_screen();
  clear_screen_if_untouched();
  Gpu& g = *gpu_;
  const GlTarget& s = g.screen;
  if (screen_->width() != s.width || screen_->height() != s.height) {
    screen_->resize(s.width, s.height);
    g.unread_all = true;
  }
  std::vector<uint8_t>& bytes = screen_->mutable_bytes();
  glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (g.unread_all) {
    glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
  } else {
    glPixelStorei(GL_PACK_ROW_LENGTH, s.width);
    for (const eng::Rect& r : g.unread) {
      const int x = int(r.x), y = int(r.y);
      glReadPixels(x, y, int(r.width), int(r.height), GL_RGBA, GL_UNSIGNED_BYTE,
                   bytes.data() + (size_t(y) * s.width + x) * 4);
    }
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  }
  g.unread.clear();
  g.unread_all = false;
  g.read_by_cpu = true;
  screen_stale_ = false;
  return *screen_;
}

void GlRenderer::show_screen(int x, int y, int width, int height, int framebuffer_width, int framebuffer_height) {
  const GlTarget& s = gpu_->screen;
  if (!s.framebuffer) return;
  gpu_->context->make_current();
  settle_screen();
  gpu_->read_by_cpu = false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, framebuffer_width, framebuffer_height);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, s.width, s.height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
}

std::unique_ptr<eng::RenderBackend> make_gl_renderer(std::string& error) { return GlRenderer::create(error); }

}  // namespace fa
