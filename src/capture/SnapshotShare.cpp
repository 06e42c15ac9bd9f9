#include "capture/SnapshotShare.hpp"

#include <vector>

#include "engine/components/ui.hpp"
#include "engine/core/error.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

namespace {
constexpr const char* kMenu = "Canvas_menu";

bool portrait(eng::Orientation o) {
  return o == eng::Orientation::portrait || o == eng::Orientation::portrait_upside_down;
}
bool landscape(eng::Orientation o) {
  return o == eng::Orientation::landscape_left || o == eng::Orientation::landscape_right;
}
}  // namespace

void SnapshotShare::activated() {
  if (measured_) return;
  measured_ = true;
  eng::Screen& screen = world().platform().screen();
  width = screen.width();
  height = screen.height();
}

void SnapshotShare::Snapshot() { start_sequence(CaptureScreen()); }

// The menu is missing from exactly one drawn frame: it is hidden in a frame's per-frame
// pass and shown again at that frame's end, after the picture was taken.
eng::Sequence SnapshotShare::CaptureScreen() {
  co_await eng::next_frame();
  set_menu_shown(false);
  co_await eng::end_of_frame();
  try {
    take_picture();
  } catch (...) {
    show_menu_after_failure();
    throw;  // the engine logs it
  }
  if (!write_picture()) {
    show_menu_after_failure();
    co_return;
  }
  set_menu_shown(true);
  saved_ = true;
  show_notice(kSavedNotice);
}

// The size follows the orientation at this moment, from the size stored at creation.
// When the platform cannot tell the orientation, the screen's current size is used.
void SnapshotShare::take_picture() {
  eng::Screen& screen = world().platform().screen();
  if (portrait(screen.orientation())) capture(width, height);
  if (landscape(screen.orientation())) capture(height, width);
  if (screen.orientation() == eng::Orientation::unknown) capture(screen.width(), screen.height());
}

void SnapshotShare::capture(int w, int h) {
  mainCamera = world().main_camera();
  if (!mainCamera) eng::missing("no main camera to take the picture with");
  eng::RenderBackend& renderer = world().platform().renderer();
  renderTex = eng::Asset<eng::RenderTarget>::make(w, h, 24);
  renderTex->set_name("PictureShare target");
  mainCamera->set_output_target(renderTex);
  renderer.active_target = renderTex;
  mainCamera->render();
  screenshot = eng::Asset<eng::Texture>::make(w, h, eng::PixelFormat::rgb24, false);
  screenshot->set_name("PictureShare");
  screenshot->read_pixels(*renderer.active_target, {0, 0, w, h}, 0, 0);
  screenshot->apply();
  renderer.active_target = nullptr;
  mainCamera->set_output_target(nullptr);
}

bool SnapshotShare::write_picture() {
  eng::Platform& platform = world().platform();
  std::vector<uint8_t> png = platform.codec().encode_png(*screenshot);
  std::string error;
  if (platform.files().write_all(picture_path(), png, error)) return true;
  log().error("SnapshotShare on '" + object().name() + "': " + error);
  return false;
}

void SnapshotShare::set_menu_shown(bool shown) {
  eng::Ref<eng::SceneObject> menu = world().find(kMenu);
  if (!menu) eng::missing(std::string("no active object '") + kMenu + "'");
  menu->get<eng::Canvas>().enabled = shown;
}

// A failed capture must not leave the app without its menu; the failure itself is
// logged by the caller, so a menu that has gone meanwhile is not a second error.
void SnapshotShare::show_menu_after_failure() {
  if (eng::Ref<eng::SceneObject> menu = world().find(kMenu))
    if (auto* canvas = menu->find<eng::Canvas>()) canvas->enabled = true;
}

std::string SnapshotShare::picture_path() const {
  return world().platform().application().persistent_data_path() + "/" + screenShotName;
}

void SnapshotShare::ShareImage() {
  log().info("SnapshotShare: picture to share: " + picture_path());
  show_notice(saved_ ? kReadyNotice : kNoPictureNotice);
}

void SnapshotShare::show_notice(const char* text) {
  eng::Text* label = notice.get();
  if (!label) return;
  label->set_text(text);
  label->object().set_active(true);
  start_sequence(HideNotice(++notices_));
}

eng::Sequence SnapshotShare::HideNotice(int shown) {
  co_await eng::wait_seconds(noticeSeconds);
  if (shown == notices_)
    if (eng::Text* label = notice.get()) label->object().set_active(false);
}

void SnapshotShare::close() { world().platform().application().quit(); }

void register_snapshot_share(eng::Registry& r) {
  r.add<SnapshotShare>()
      .field("notice", &SnapshotShare::notice)
      .field("noticeSeconds", &SnapshotShare::noticeSeconds)
      .state("mainCamera", &SnapshotShare::mainCamera)
      .state("renderTex", &SnapshotShare::renderTex)
      .state("screenshot", &SnapshotShare::screenshot)
      .state("width", &SnapshotShare::width)
      .state("height", &SnapshotShare::height)
      .state("screenShotName", &SnapshotShare::screenShotName)
      .operation("Snapshot", &SnapshotShare::Snapshot)
      .operation("ShareImage", &SnapshotShare::ShareImage)
      .operation("close", &SnapshotShare::close);
}

}  // namespace fa
