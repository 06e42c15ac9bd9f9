#pragma once
// Copies a fixed block of the finished screen image into "SavedScreen.png" in the
// application's data folder, marks that block on screen with a thin frame and, once a
// capture is saved, shows it as a thumbnail in the top-left corner.
#include "engine/components/texture.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Registry;
}

namespace fa {

class Screenshot : public eng::Behaviour {
 public:
  static constexpr const char* kind = "Screenshot";

  // Creates the capture image and the frame's image.
  void start_up() override;
  // Draws the frame and, after a saved capture, the thumbnail.
  void gui_pass() override;
  // Starts a capture of its own; runs started in one frame copy the same image.
  void clickUpdate();
  eng::Sequence Capture();

  const eng::Asset<eng::Texture>& screen_cap() const { return screenCap; }
  bool saved() const { return shot; }

 private:
  friend void register_screenshot(eng::Registry& r);
  eng::Asset<eng::Texture> screenCap;
  eng::Asset<eng::Texture> border;
  bool shot = false;
};

void register_screenshot(eng::Registry& r);

}  // namespace fa
