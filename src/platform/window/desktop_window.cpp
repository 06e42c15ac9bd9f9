/*
 * Shows the world's rendered image in an SDL window and turns mouse and key events into control
 * presses, scrolling and page reports. open either returns a window with its renderer or sets an
 * error; after that, handle_events empties the event queue and tells whether to go on, and present
 * draws the current image. Drawing and mouse handling both compute the view with fit_view from the
 * same screen and window sizes, so a click lands on what is drawn under it. A notice, when set, is
 * laid over the app's image.
 */
#include "platform/window/desktop_window.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "app/booklet.hpp"
#include "engine/components/texture.hpp"
#include "engine/core/world.hpp"
#include "platform/window/control_press.hpp"
#include "platform/window/page_keys.hpp"

namespace fa {

namespace {

// Room for the window on the desktop, leaving space for the title bar and panels.
Size desktop_room() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {};
  // Multiplied before dividing, since 95 / 100 alone would be 0 in whole numbers. A usable area of
  // 1920 x 1040 gives 1824 x 936.
  return {usable.w * 95 / 100, usable.h * 90 / 100};
}

Size screen_size(const eng::World& world) {
  // The cast lets open pass its const world; only the width and height are read here.
  auto& screen = const_cast<eng::World&>(world).platform().screen();
  return {screen.width(), screen.height()};
}

// Without a graphical session SDL falls back to drivers that draw into memory; those
// count only when asked for by name (SDL_VIDEODRIVER), as tests and demos do.
bool on_a_display() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  std::string name = driver;
  if (name != "offscreen" && name != "dummy") return true;
  // The environment is asked, not the hint: open's own hint lists both memory drivers, so ending
  // up on one does not show that the user chose it.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked && SDL_strcasecmp(asked, driver) == 0;
}

void recognise_page(eng::World& world, SDL_Keycode key) {
  // Keys without a character have codes far above 127, which the cast to char would cut down to an
  // unrelated letter: the right arrow, 0x4000004F, would become 'O'.
  if (key < 0 || key > 127) return;
  if (auto page = page_for_key(static_cast<char>(key)))
    world.platform().tracker().report_status(world.log(), std::string(booklet::kPages[*page]),
                                             eng::TrackingStatus::tracked);
}

// The image's rows go bottom-up; the window's texture rows go top-down.
void copy_image(const eng::Texture& image, SDL_Texture* texture) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
  auto* rows = static_cast<uint8_t*>(pixels);
  const size_t row_bytes = size_t(image.width()) * 4;
  for (int y = 0; y < image.height(); ++y) {
    // In an image 3 rows high, row 0 goes to texture row 2. The step is the pitch, not row_bytes,
    // because SDL may pad the texture's rows.
    uint8_t* dest = rows + size_t(image.height() - 1 - y) * pitch;
    if (image.channels() == 4) {
      std::memcpy(dest, image.bytes().data() + y * row_bytes, row_bytes);
    } else {
      // Other channel counts cannot be copied as whole rows, so each pixel is written to its own
      // 4-byte place.
      for (int x = 0; x < image.width(); ++x) {
        auto px = image.pixel(x, y);
        std::copy(px.begin(), px.end(), dest + x * 4);
      }
    }
  }
  SDL_UnlockTexture(texture);
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const eng::World& world, const std::string& title,
                                                   std::string& error) {
  // Without a Wayland session, probing for one only prints a confusing message: try the
  // other drivers, unless the user picked one.
  if (!SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen,dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = kNoDisplay;
    return nullptr;
  }
  // SDL can start successfully on a driver that shows nothing. No DesktopWindow exists yet whose
  // destructor would undo the start, so it is undone here.
  if (!on_a_display()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = kNoDisplay;
    return nullptr;
  }
  std::unique_ptr<DesktopWindow> w(new DesktopWindow());
  Size size = fit_window(screen_size(world), desktop_room());
  // SDL reads these hints when it creates the window, renderer and textures, so they are set
  // before any of those exist.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // The window only shows finished images; drawing them in software keeps it clear of the
  // graphics backend's own GL context on this thread.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                SDL_WINDOW_SHOWN);
  // Without a window the renderer stays null too, so the one check below covers both failures.
  if (w->window_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, 0);
  if (!w->renderer_) {
    error = std::string(kNoDisplay) + " (" + SDL_GetError() + ")";
    return nullptr;  // the destructor closes what was opened
  }
  return w;
}

// Also runs on a window that open gave up halfway, hence the null checks. Textures go before the
// renderer, which would free them itself, and the renderer before its window.
DesktopWindow::~DesktopWindow() {
  if (notice_texture_) SDL_DestroyTexture(notice_texture_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size DesktopWindow::size() const {
  Size s;
  SDL_GetWindowSize(window_, &s.width, &s.height);
  return s;
}

bool DesktopWindow::handle_events(eng::World& world) {
  SDL_Event event;
  // handle stands first in the loop's condition, so events queued behind a quit are still handled,
  // and once go_on is false it stays false.
  bool go_on = true;
  while (SDL_PollEvent(&event)) go_on = handle(world, event) && go_on;
  return go_on;
}

bool DesktopWindow::handle(eng::World& world, const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT: return event.window.event != SDL_WINDOWEVENT_CLOSE;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_ESCAPE) return false;
      // Holding a key down reports its page once, not at every repeat.
      if (!event.key.repeat) recognise_page(world, event.key.keysym.sym);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        Size screen = screen_size(world);
        ScreenPoint p;
        if (window_to_screen(event.button.x, event.button.y, fit_view(screen, size()), screen, p))
          press_control_at(world, p.x, p.y);
      }
      return true;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      // The wheel's turn is applied where the pointer is now, in window coordinates like those of
      // a click.
      SDL_GetMouseState(&x, &y);
      Size screen = screen_size(world);
      ScreenPoint p;
      // preciseY carries the fractions of a notch that smooth wheels and touchpads send; when it
      // is 0, the whole-number count is used.
      float notches = event.wheel.preciseY != 0 ? event.wheel.preciseY : float(event.wheel.y);
      // A flipped wheel reports the opposite sign, so turning it back keeps positive as up, which
      // scroll_at expects.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (window_to_screen(x, y, fit_view(screen, size()), screen, p)) scroll_at(world, p.x, p.y, notches);
      return true;
    }
    default: return true;
  }
}

void DesktopWindow::upload(eng::World& world) {
  const eng::Texture& image = world.platform().renderer().screen_image();
  Size size{image.width(), image.height()};
  // The texture is reused from frame to frame and made anew only when the image's size changes, or
  // when there is none because an earlier creation failed.
  if (!texture_ || size.width != texture_size_.width || size.height != texture_size_.height) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, size.width, size.height);
    texture_size_ = size;
  }
  if (texture_) copy_image(image, texture_);
}

void DesktopWindow::set_notice(std::shared_ptr<const eng::Texture> image) {
  // The old texture goes first in every case, so a null image simply removes the notice.
  if (notice_texture_) SDL_DestroyTexture(notice_texture_);
  notice_texture_ = nullptr;
  notice_ = std::move(image);
  if (!notice_) return;
  notice_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, notice_->width(),
                                      notice_->height());
  if (!notice_texture_) return;
  copy_image(*notice_, notice_texture_);
  // Lets the app's image show through the notice's transparent parts.
  SDL_SetTextureBlendMode(notice_texture_, SDL_BLENDMODE_BLEND);
}

// At the foot of the app's view, where the pages' own panels leave room, and never wider.
void DesktopWindow::show_notice(const View& view) {
  // The width check also guards the division below.
  if (!notice_texture_ || notice_->width() <= 0) return;
  // Keeps 8 pixels free on each side. In a view 516 wide, an 800 x 100 notice is drawn 500 wide
  // and 100 * 500 / 800 = 62 high; a narrower notice keeps its own size.
  const int width = std::min(notice_->width(), view.width - 16);
  const int height = notice_->height() * width / notice_->width();
  SDL_Rect where{view.x + (view.width - width) / 2, view.y + view.height - height - 8, width, height};
  SDL_RenderCopy(renderer_, notice_texture_, nullptr, &where);
}

void DesktopWindow::present(eng::World& world) {
  upload(world);
  // The clear paints black what the fitted view leaves uncovered.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  View view = fit_view(screen_size(world), size());
  SDL_Rect where{view.x, view.y, view.width, view.height};
  if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, &where);
  // Drawn after the app's image, so that it lies on top.
  show_notice(view);
  SDL_RenderPresent(renderer_);
}

}  // namespace fa
