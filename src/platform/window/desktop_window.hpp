#pragma once
// The app in a desktop window: it shows the screen image of every frame, scaled to fit
// the desktop, and turns the user's input into the app's input between frames (a click
// uses the UI control under the pointer; keys 1..9, 0, Q..I recognise a page by hand;
// Escape or closing the window quits).
#include <memory>
#include <optional>
#include <string>

#include "platform/window/window_fit.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace eng {
class World;
class Texture;
}  // namespace eng

namespace fa {

inline constexpr const char* kNoDisplay = "no display: --window needs a graphical session";

class DesktopWindow {
 public:
  // Opens a window for the world's screen; empty, with the reason in `error`, when there
  // is no display to open it on.
  static std::unique_ptr<DesktopWindow> open(const eng::World& world, const std::string& title, std::string& error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Handles every waiting event; false once the user asked to quit.
  bool handle_events(eng::World& world);
  // Handles one event; false when it asks to quit.
  bool handle(eng::World& world, const SDL_Event& event);
  // Shows the frame the world drew last.
  void present(eng::World& world);
  // An image shown over every frame from now on, at the foot of the app's view (a word for
  // the user that is no part of the app, such as a missing camera); nullptr: none.
  void set_notice(std::shared_ptr<const eng::Texture> image);
  Size size() const;

 private:
  DesktopWindow() = default;
  void upload(eng::World& world);
  void show_notice(const View& view);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Size texture_size_;
  std::shared_ptr<const eng::Texture> notice_;
  SDL_Texture* notice_texture_ = nullptr;
};

}  // namespace fa
