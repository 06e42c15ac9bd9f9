#pragma once
// Shows a device camera's live feed on a raw image and keeps it upright, unmirrored and in
// the feed's proportions every frame.
#include <memory>

#include "engine/components/ui.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/platform/camera_service.hpp"

namespace eng {
class Registry;
}

namespace fa {

class camera_mobile : public eng::Behaviour {
 public:
  static constexpr const char* kind = "camera_mobile";

  eng::Ref<eng::RawImage> background;
  eng::Ref<eng::AspectRatioFitter> fit;
  bool frontFacing = false;

  // Opens the first listed camera with the wanted facing and shows its feed.
  void start_up() override;
  // Follows the feed's current size, mirroring and rotation.
  void per_frame() override;

  bool available() const { return camAvailable; }
  const std::shared_ptr<eng::CameraFeed>& feed() const { return cameraTexture; }

 private:
  friend void register_camera_mobile(eng::Registry& r);
  bool camAvailable = false;
  std::shared_ptr<eng::CameraFeed> cameraTexture;
};

void register_camera_mobile(eng::Registry& r);

}  // namespace fa
