#pragma once
// The browser's camera: the page copies each new picture of its camera stream (the back
// camera on a phone) into the app, between frames, in the layout the browser decoded it in
// (YUV planes or RGBA rows, top row first). The camera service shows it as the device feed
// "back"; the tracker reads its brightness from here too.
#include <cstdint>
#include <memory>
#include <vector>

#include <opencv2/core.hpp>

#include "engine/platform/camera_service.hpp"

namespace fa::web {

// The page's codes (fascicolo-ar-page.js) for the layouts a browser's video frames come in.
enum class PictureLayout { rgba = 0, bgra = 1, i420 = 2, nv12 = 3 };

class CameraPicture {
 public:
  // Room for the next picture, which the page fills while the app goes on with the current
  // one; null for a size or layout the app does not take.
  uint8_t* next_buffer(int width, int height, int layout);
  // The next picture is complete: it becomes the current one.
  void next_ready();

  int width() const { return width_; }
  int height() const { return height_; }
  uint64_t sequence() const { return sequence_; }  // pictures delivered so far; 0: none
  // The picture's brightness, one byte a pixel (a view of the luma plane where there is one).
  cv::Mat gray() const;
  // The picture as RGBA rows, bottom row first (as textures hold them), converted once.
  const std::vector<uint8_t>& rgba_bottom_up() const;

 private:
  struct Buffer {
    std::vector<uint8_t> bytes;
    int width = 0, height = 0;
    PictureLayout layout = PictureLayout::rgba;
  };
  Buffer current_, next_;
  int width_ = 0, height_ = 0;
  uint64_t sequence_ = 0;
  mutable std::vector<uint8_t> rgba_;
  mutable uint64_t rgba_sequence_ = 0;
};

// The one picture the page writes into.
CameraPicture& camera_picture();

class WebCameras : public eng::CameraService {
 public:
  WebCameras();
  std::shared_ptr<eng::CameraFeed> open(const std::string& name, int width, int height) override;
};

}  // namespace fa::web
