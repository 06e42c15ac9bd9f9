/*
 * Opening a camera finds the named device in the list and builds a feed that already carries that
 * device's frame facts. The service keeps a share of the feed, so the per-frame update can reach
 * it while it plays.
 */
#include "engine/platform/camera_service.hpp"

#include "engine/components/texture.hpp"

namespace eng {

std::shared_ptr<CameraFeed> CameraService::open(const std::string& name, int width, int height) {
  for (auto& d : devices())
    if (d.name == name) {
      auto feed = std::make_shared<CameraFeed>();
      feed->device_ = name;
      feed->requested_width_ = width;
      feed->requested_height_ = height;
      feed->set_frame_info(d.width, d.height, d.mirrored, d.rotation);
      // Sized by the device's own frame, not by the requested size, which is only recorded.
      feed->texture_ = Asset<Texture>::make(d.width, d.height, PixelFormat::rgba32);
      feed->texture_->set_name("camera:" + name);
      opened_.push_back(feed);
      return feed;
    }
  return nullptr;
}

void CameraService::update_feeds(World& world) {
  for (auto& f : opened_)
    if (f->playing()) f->update(world);
}

}  // namespace eng
