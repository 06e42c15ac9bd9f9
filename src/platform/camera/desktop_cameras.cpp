#include "platform/camera/desktop_cameras.hpp"

#include <iostream>
#include <opencv2/core.hpp>

#include "engine/components/texture.hpp"
#include "engine/core/world.hpp"
#include "platform/camera/frame_source.hpp"

namespace fa {

namespace {

// Copies a BGR picture into a texture, whose row 0 is the bottom one.
void fill_texture(const cv::Mat& bgr, eng::Texture& texture) {
  if (texture.width() != bgr.cols || texture.height() != bgr.rows) texture.resize(bgr.cols, bgr.rows);
  for (int row = 0; row < bgr.rows; ++row) {
    const cv::Vec3b* src = bgr.ptr<cv::Vec3b>(row);
    const int y = bgr.rows - 1 - row;
    for (int x = 0; x < bgr.cols; ++x) texture.set_pixel(x, y, {src[x][2], src[x][1], src[x][0], 255});
  }
}

// A feed that reads the next picture of its source in every frame.
class DesktopFeed : public eng::CameraFeed {
 public:
  DesktopFeed(const std::string& source, int requested_w, int requested_h)
      : source_(std::make_unique<camera::FrameSource>(source)) {
    device_ = source;
    requested_width_ = requested_w;
    requested_height_ = requested_h;
    camera::Frame first;
    if (!source_->next(first)) throw camera::FrameSourceError("camera input '" + source + "' gives no picture");
    texture_ = eng::Asset<eng::Texture>::make(first.color.cols, first.color.rows, eng::PixelFormat::rgb24);
    texture_->set_name("camera:" + source);
    show(first.color);
  }

  void update(eng::World& world) override {
    if (failed_ || source_->kind() == camera::FrameSource::Kind::Image) return;
    try {
      camera::Frame frame;
      if (!source_->next(frame)) {
        if (source_->kind() == camera::FrameSource::Kind::Device) return;  // no new picture yet
        source_ = std::make_unique<camera::FrameSource>(device_);          // play again from the start
        if (!source_->next(frame)) return;
      }
      show(frame.color);
    } catch (const std::exception& e) {
      // The last good picture stays on screen; the problem is told once.
      failed_ = true;
      world.log().error("camera '" + device_ + "': " + e.what());
    }
  }

 private:
  void show(const cv::Mat& bgr) {
    fill_texture(bgr, *texture_);
    texture_->apply();
    set_frame_info(bgr.cols, bgr.rows, false, 0);
  }
  std::unique_ptr<camera::FrameSource> source_;
  bool failed_ = false;
};

}  // namespace

DesktopCameras::DesktopCameras(std::string source) : source_(std::move(source)) {
  devices_.clear();
  try {
    camera::FrameSource probe(source_);
    camera::Frame frame;
    if (!probe.next(frame)) throw camera::FrameSourceError("camera input '" + source_ + "' gives no picture");
    // A desktop camera is listed as facing away from the user, the facing the live view
    // asks for by default.
    devices_.push_back({source_, false, frame.color.cols, frame.color.rows, 0, false});
  } catch (const std::exception& e) {
    error_ = e.what();
  }
}

DesktopCameras::~DesktopCameras() = default;

std::shared_ptr<eng::CameraFeed> DesktopCameras::open(const std::string& name, int width, int height) {
  if (devices_.empty() || name != source_) return nullptr;
  try {
    auto feed = std::make_shared<DesktopFeed>(source_, width, height);
    opened_.push_back(feed);
    return feed;
  } catch (const std::exception& e) {
    error_ = e.what();
    return nullptr;
  }
}

std::unique_ptr<eng::CameraService> make_desktop_cameras(const std::string& source) {
  auto service = std::make_unique<DesktopCameras>(source);
  if (!service->error().empty()) std::cerr << "fascicolo-ar: no camera feed: " << service->error() << "\n";
  return service;
}

}  // namespace fa
