#pragma once
// The desktop's camera service: one camera, a Video4Linux device ("0", "/dev/video0"),
// a video file, an image or a folder of images, whose pictures fill the feed's texture
// once a frame. Videos and folders play in a loop; an image stays still.
#include <memory>
#include <string>

#include "engine/platform/camera_service.hpp"

namespace fa {

class DesktopCameras : public eng::CameraService {
 public:
  // Opens `source` at once to learn its frame size. When it cannot be opened or read the
  // service lists no camera and error() says why; the app runs on without a feed.
  explicit DesktopCameras(std::string source);
  ~DesktopCameras() override;

  std::shared_ptr<eng::CameraFeed> open(const std::string& name, int width, int height) override;
  const std::string& error() const { return error_; }
  const std::string& source() const { return source_; }

 private:
  std::string source_;
  std::string error_;
};

// The factory the program uses for its camera option; a failure is also written to
// standard error.
std::unique_ptr<eng::CameraService> make_desktop_cameras(const std::string& source);

}  // namespace fa
