#include "capture/Screenshot.hpp"

#include <string>
#include <vector>

#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

namespace {
// The frame's bottom, top, left and right edges in screen pixels from the bottom-left
// corner, like the copied block they surround: the frame shows the pupil what the
// capture saves.
constexpr eng::Rect kFrame[] = {{200, 100, 300, 2}, {200, 300, 300, 2}, {200, 100, 2, 200}, {500, 100, 2, 200}};
// The thumbnail sits beside the frame's top-right corner, clear of the menu at the top.
constexpr eng::Rect kThumbnail{510, 262, 60, 40};
constexpr eng::PixelBlock kBlock{198, 98, 298, 198};

// GUI rectangles have their origin at the top-left corner.
eng::Rect on_gui(eng::Rect r, int screen_height) {
  return {r.x, float(screen_height) - r.y - r.height, r.width, r.height};
}
constexpr const char* kFileName = "/SavedScreen.png";
}  // namespace

void Screenshot::start_up() {
  screenCap = eng::Asset<eng::Texture>::make(500, 200, eng::PixelFormat::rgb24, false);
  screenCap->set_name("SavedScreen");
  border = eng::Asset<eng::Texture>::make(2, 2, eng::PixelFormat::argb32, false);
  border->set_name("Screenshot border");
  // The frame lines show a new image's own content: no pixel of `border` is ever set.
  border->apply();
}

void Screenshot::gui_pass() {
  eng::Gui& gui = world().gui();
  int height = world().platform().screen().height();
  for (const eng::Rect& edge : kFrame) gui.texture(on_gui(edge, height), border);
  if (shot) gui.texture(on_gui(kThumbnail, height), screenCap);
}

void Screenshot::clickUpdate() { start_sequence(Capture()); }

eng::Sequence Screenshot::Capture() {
  co_await eng::end_of_frame();
  eng::Platform& platform = world().platform();
  // Pixels of `screenCap` outside the block keep what earlier captures left there.
  screenCap->read_pixels(platform.renderer().screen_image(), kBlock, 0, 0);
  screenCap->apply();
  std::vector<uint8_t> png = platform.codec().encode_png(*screenCap);
  std::string path = platform.application().data_path() + kFileName;
  std::string error;
  if (!platform.files().write_all(path, png, error)) {
    // The old file stays in place and `shot` keeps its value.
    log().error("Screenshot on '" + object().name() + "': " + error);
    co_return;
  }
  shot = true;
}

void register_screenshot(eng::Registry& r) {
  r.add<Screenshot>()
      .state("screenCap", &Screenshot::screenCap)
      .state("border", &Screenshot::border)
      .state("shot", &Screenshot::shot)
      .operation("clickUpdate", &Screenshot::clickUpdate);
}

}  // namespace fa
