#include "capture/camera_mobile.hpp"

#include "engine/core/codec.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void camera_mobile::start_up() {
  eng::RawImage& view = *background;  // without it no camera is opened
  eng::Platform& platform = world().platform();
  for (const eng::CameraDevice& device : platform.cameras().devices()) {
    if (device.front_facing != frontFacing) continue;
    cameraTexture = platform.cameras().open(device.name, platform.screen().width(), platform.screen().height());
    break;
  }
  if (!cameraTexture) return;  // the view keeps the texture the scene gave it
  cameraTexture->play();
  view.texture = cameraTexture->texture();
  camAvailable = true;
}

void camera_mobile::per_frame() {
  if (!camAvailable) return;
  const eng::CameraFeed& feed = *cameraTexture;
  // A feed without a frame yet reports no height; its ratio would not be a number.
  if (feed.height() > 0) fit->aspect_ratio = static_cast<float>(feed.width()) / static_cast<float>(feed.height());
  eng::Transform& view = background->object().transform();
  view.set_local_scale(feed.vertically_mirrored() ? eng::Vec3{1, -1, 1} : eng::Vec3{1, 1, 1});
  // The feed's angle is clockwise; a positive turn about z is counter-clockwise on screen.
  view.set_local_euler({0, 0, -static_cast<float>(feed.rotation_angle())});
}

namespace {
eng::Json describe_feed(const camera_mobile& c) {
  const auto& feed = c.feed();
  if (!feed) return nullptr;
  return {{"device", feed->device()},           {"width", feed->width()},
          {"height", feed->height()},           {"mirrored", feed->vertically_mirrored()},
          {"rotation", feed->rotation_angle()}, {"playing", feed->playing()}};
}
}  // namespace

void register_camera_mobile(eng::Registry& r) {
  r.add<camera_mobile>()
      .field("background", &camera_mobile::background)
      .field("fit", &camera_mobile::fit)
      .field("frontFacing", &camera_mobile::frontFacing)
      .state("camAvailable", &camera_mobile::camAvailable)
      .readonly("cameraTexture", &describe_feed);
}

}  // namespace fa
