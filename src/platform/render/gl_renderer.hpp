#pragma once
// The graphics backend: draws each camera's view of the scene with OpenGL ES 3 into its
// render target or the screen, then the user interface, in an offscreen context (EGL
// without a window, Mesa's software rasteriser when there is no GPU). The screen image is
// read back from the GPU only when someone asks for it, once per frame, and then only
// where it changed since the last read when that is known.
//
// The user interface is drawn into a layer of its own, kept for as long as the draws it
// was made from (and the textures they sample) stay the same, and put over the screen in
// the frame's last full-screen pass. A camera that only shows the scene buffer through a
// quad is drawn by that same pass, with the buffer's labels in a layer between. While the
// screen is read back by the CPU, that pass draws only where the buffer's pixels, its
// labels, the GUI pass or the interface changed since the frame before.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/platform/render_backend.hpp"

namespace fa {

struct SceneContents;
class UiDraws;

class GlRenderer : public eng::RenderBackend {
 public:
  // Null with the reason in `error` when no OpenGL ES 3 context can be made.
  static std::unique_ptr<GlRenderer> create(std::string& error);
  ~GlRenderer() override;

  eng::Texture& screen_image() override;
  void begin_frame(eng::World& world) override;
  void draw_camera(eng::World& world, eng::Camera& camera) override;
  void draw_gui(eng::World& world, const std::vector<eng::GuiItem>& items) override;
  void end_frame(eng::World& world) override;

  // A picture of the device camera drawn behind the main camera's view (see
  // camera_picture.hpp), asked for each time the main camera draws; it may return null for
  // none. While it shows one, the main camera draws the scene through the device camera's
  // lens, of horizontal field of view `hfov_deg` over the picture's width, as the tracker
  // assumes, so the 3D stays on the page in the picture.
  using BackgroundSource = std::function<eng::Asset<eng::Texture>()>;
  void set_background_source(BackgroundSource source, float hfov_deg = 60) {
    background_ = std::move(source);
    background_fov_ = hfov_deg;
  }
  // Where renderers' mesh files are read from: the assets folder.
  void set_asset_folder(const std::filesystem::path& folder);
  // Copies the frame drawn last into the context's own framebuffer (a web page's canvas),
  // scaled into the rectangle (x, y, width, height) from the bottom left, black around it.
  void show_screen(int x, int y, int width, int height, int framebuffer_width, int framebuffer_height);

 private:
  struct Gpu;
  GlRenderer();
  void ensure_screen(int width, int height);
  void bind_screen();
  // The projection the scene is then drawn with; none without a picture.
  std::optional<eng::Mat4> draw_background(const eng::Camera& camera, int width, int height);
  void clear_screen_if_untouched();
  void clear_screen(eng::Color c);
  bool defer_quad_picture(eng::Camera& camera, const SceneContents& contents);
  void settle_screen();
  // `items`: the GUI pass's draws, put under the interface's layer.
  void compose_screen(unsigned ui_layer, const UiDraws* items = nullptr);
  void compose_tiles(unsigned ui_layer, const UiDraws* items);
  // Where the screen must be drawn again for this frame's composite: nothing when it would
  // show what it shows, the whole screen when it is not known. `buffer` is the scene
  // buffer's picture now.
  std::vector<eng::Rect> damaged_area(unsigned ui_layer, const UiDraws& items, const std::vector<uint8_t>& buffer);
  void remember_composite(unsigned ui_layer, const UiDraws* items, std::vector<uint8_t> buffer);
  // The screen's pixels no longer come from the last composite.
  void forget_screen();
  void refresh_ui_layer(eng::World& world);
  void refresh_held_ui(unsigned ui);
  void fetch_target(const eng::Texture& image, std::vector<uint8_t>& bytes);

  std::unique_ptr<Gpu> gpu_;
  BackgroundSource background_;
  float background_fov_ = 60;
  bool screen_stale_ = true;  // the GPU drew since the last read-back
  // The screen holds the user interface layer's opaque tiles as the layer has them now,
  // and the depth buffer marks them; anything else drawing on the screen undoes it.
  bool screen_holds_ui_ = false;
  // untouched: nothing drew on the screen this frame (it shows black); waiting: a camera's
  // view is held to be drawn by the composite; drawn: the screen holds its pixels.
  enum class Screen { untouched, waiting, drawn } screen_state_ = Screen::drawn;
};

// The factory the program uses: the GL renderer, or null with a message so that the
// program can keep the headless backend.
std::unique_ptr<eng::RenderBackend> make_gl_renderer(std::string& error);

}  // namespace fa
