#pragma once
// The browser's camera: the page copies each new picture of its camera stream (the back
// camera on a phone) into the app, between frames, in the layout the browser decoded it in
// (YUV planes or RGBA rows, top row first). Pictures are handed on by reference, never
// copied: the tracker's thread reads one while the page fills another. The camera service
// shows them as the device feed "back".
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include <opencv2/core.hpp>

#include "engine/platform/camera_service.hpp"

namespace fa::web {

// The page's codes (fascicolo-ar-page.js) for the layouts a browser's video frames come in.
enum class PictureLayout { rgba = 0, bgra = 1, i420 = 2, nv12 = 3 };

// One camera picture. Its bytes do not change while anyone holds it.
class Picture {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  uint64_t sequence() const { return sequence_; }    // 1 for the first picture delivered, then up
  double arrived_ms() const { return arrived_ms_; }  // page time it was complete
  // Its brightness, one byte a pixel (a view of the luma plane where there is one).
  cv::Mat gray() const;
  // As RGBA rows, bottom row first (as textures hold them), converted once, on whichever
  // thread asks first.
  const std::vector<uint8_t>& rgba_bottom_up() const;

 private:
  friend class CameraPictures;
  std::vector<uint8_t> bytes_;
  int width_ = 0, height_ = 0;
  PictureLayout layout_ = PictureLayout::rgba;
  uint64_t sequence_ = 0;
  double arrived_ms_ = 0;
  mutable std::mutex converting_;
  mutable std::vector<uint8_t> rgba_;
  mutable uint64_t rgba_of_ = 0;  // the sequence rgba_ was converted for
};

// The pictures of the page's camera, on the main thread: the one the page fills, the
// newest complete one, and the one the app shows. Buffers are reused once no one holds them.
class CameraPictures {
 public:
  // Room for the next picture, which the page fills while the app goes on; null for a size
  // or layout the app does not take, or when every buffer is still held.
  uint8_t* next_buffer(int width, int height, int layout);
  // The picture being filled is complete (at page time `now_ms`): it becomes the newest.
  void next_ready(double now_ms);
  std::shared_ptr<const Picture> newest() const { return newest_; }
  // The picture behind the scene: the one whose tracking was reported last, so that what
  // the scene places on a page is drawn over the picture it was found in; the newest while
  // no tracking has been reported.
  std::shared_ptr<const Picture> shown() const { return shown_ ? shown_ : newest_; }
  void show(std::shared_ptr<const Picture> picture) { shown_ = std::move(picture); }

 private:
  std::vector<std::shared_ptr<Picture>> buffers_;
  std::shared_ptr<Picture> filling_, newest_;
  std::shared_ptr<const Picture> shown_;
  uint64_t delivered_ = 0;
};

// The page's one camera.
CameraPictures& camera_pictures();

class WebCameras : public eng::CameraService {
 public:
  WebCameras();
  std::shared_ptr<eng::CameraFeed> open(const std::string& name, int width, int height) override;
};

}  // namespace fa::web
