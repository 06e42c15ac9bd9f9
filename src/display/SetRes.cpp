#include "display/SetRes.hpp"

#include <string>

#include "engine/components/camera.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

namespace {
constexpr const char* kUiCameraTag = "UICamera";
}

SetRes::Shared& SetRes::shared(eng::World& world) { return world.class_fields<Shared>(); }

int SetRes::pixel_scale_for(int screen_height) {
  int scale = 2;
  if (screen_height > 1000) scale = 3;
  if (screen_height > 1400) scale = 4;
  return scale;
}

eng::Camera& SetRes::ui_camera() const {
  eng::Ref<eng::SceneObject> ui = world().find_tagged(kUiCameraTag);
  if (!ui) eng::missing(std::string("no active object tagged '") + kUiCameraTag + "'");
  return ui->get<eng::Camera>();
}

// Each start-up replaces the buffer; cameras already drawing into an earlier one keep it.
// Nearest-pixel sampling gives each buffer pixel a sharp-edged block on the screen.
void SetRes::start_up() {
  Shared& s = shared(world());
  eng::Screen& screen = world().platform().screen();
  s.pixelScale = pixel_scale_for(screen.height());
  s.SceneBuffer =
      eng::Asset<eng::RenderTarget>::make(screen.width() / s.pixelScale, screen.height() / s.pixelScale, 24);
  s.SceneBuffer->set_name("SceneBuffer");
  s.SceneBuffer->set_filter(eng::FilterMode::point);
  s.SceneBuffer->samples = 1;
  s.SceneBuffer->auto_mipmaps = false;
  object().get<eng::Camera>().set_output_target(s.SceneBuffer);
  ui_camera().set_output_target(s.SceneBuffer);
}

// A camera whose target was cleared (a capture borrows it, for example) draws into the
// buffer again from the next frame.
void SetRes::per_frame() {
  eng::Camera& own = object().get<eng::Camera>();
  if (own.output_target()) return;
  const Shared& s = shared(world());
  own.set_output_target(s.SceneBuffer);
  ui_camera().set_output_target(s.SceneBuffer);
}

void register_SetRes(eng::Registry& r) {
  r.add<SetRes>()
      .readonly("pixelScale", [](const SetRes& t) { return SetRes::shared(t.world()).pixelScale; })
      .readonly("SceneBuffer", [](const SetRes& t) { return SetRes::shared(t.world()).SceneBuffer; })
      .readonly("SceneBufferSize", [](const SetRes& t) {
        const auto& buffer = SetRes::shared(t.world()).SceneBuffer;
        return buffer ? eng::Vec2(buffer->width(), buffer->height()) : eng::Vec2(0, 0);
      });
}

}  // namespace fa
