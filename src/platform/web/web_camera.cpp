/*
 * Keeps the page's camera pictures in a small pool of shared buffers and feeds the shown one to a
 * texture. The page first asks for a buffer, writes the pixels into it, then announces it;
 * filling_ joins the two calls, and next_ready() turns it into newest_. Reference counts alone
 * tell which buffers can be written again, so whoever reads a picture has to keep its shared
 * pointer meanwhile. The feed compares sequence numbers on each update and converts a picture only
 * when it has changed.
 */
#include "platform/web/web_camera.hpp"

#include <emscripten/emscripten.h>

#include <opencv2/imgproc.hpp>

#include "engine/components/texture.hpp"
#include "engine/core/world.hpp"

namespace fa::web {

namespace {

constexpr int kMaxSide = 4096;
// The one being filled, the newest, the shown one and the tracker's, and one to spare.
constexpr size_t kMaxBuffers = 5;

// The YUV layouts hold a full brightness plane and two colour planes of half the width and height:
// 640 × 480 takes 307200 + 2 × 76800 = 460800 bytes, against 1228800 as RGBA or BGRA.
size_t bytes_of(int width, int height, PictureLayout layout) {
  size_t pixels = size_t(width) * size_t(height);
  bool yuv = layout == PictureLayout::i420 || layout == PictureLayout::nv12;
  return yuv ? pixels + 2 * (size_t((width + 1) / 2) * size_t((height + 1) / 2)) : pixels * 4;
}

}  // namespace

CameraPictures& camera_pictures() {
  static CameraPictures pictures;
  return pictures;
}

uint8_t* CameraPictures::next_buffer(int width, int height, int layout) {
  // A picture asked for but never announced is given up here, before the search below, so that its
  // buffer counts as free again.
  filling_.reset();
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || layout < 0 || layout > 3) return nullptr;
  auto l = static_cast<PictureLayout>(layout);
  // OpenCV's YUV conversions take even sizes only.
  if ((l == PictureLayout::i420 || l == PictureLayout::nv12) && (width % 2 || height % 2)) return nullptr;
  // A buffer only this list holds is free (the newest, the shown one and the tracker's are held).
  for (auto& b : buffers_)
    if (b.use_count() == 1) {
      filling_ = b;
      break;
    }
  if (!filling_) {
    if (buffers_.size() >= kMaxBuffers) return nullptr;
    filling_ = buffers_.emplace_back(std::make_shared<Picture>());
  }
  Picture& p = *filling_;
  // A reused buffer of the same size keeps its storage. The pointer returned holds until the next
  // resize, which can come only after the buffer has been let go.
  p.bytes_.resize(bytes_of(width, height, l));
  p.width_ = width, p.height_ = height, p.layout_ = l;
  return p.bytes_.data();
}

void CameraPictures::next_ready(double now_ms) {
  // Nothing is being filled when the last request was refused or its picture was already
  // announced; no sequence number is used up then.
  if (!filling_) return;
  // Numbers start at 1, so 0 can stand for "none yet" in the feed and in rgba_of_. A fresh number
  // also makes the RGBA copy left in a reused buffer out of date.
  filling_->sequence_ = ++delivered_;
  filling_->arrived_ms_ = now_ms;
  newest_ = std::move(filling_);
}

cv::Mat Picture::gray() const {
  auto* data = const_cast<uint8_t*>(bytes_.data());
  switch (layout_) {
    case PictureLayout::i420:
    // Both layouts begin with the brightness plane, so its rows are wrapped without copying: the
    // result points into bytes_ and is good only while the picture is held.
    case PictureLayout::nv12: return cv::Mat(height_, width_, CV_8UC1, data);
    case PictureLayout::rgba: {
      cv::Mat gray;
      cv::cvtColor(cv::Mat(height_, width_, CV_8UC4, data), gray, cv::COLOR_RGBA2GRAY);
      return gray;
    }
    case PictureLayout::bgra: {
      cv::Mat gray;
      cv::cvtColor(cv::Mat(height_, width_, CV_8UC4, data), gray, cv::COLOR_BGRA2GRAY);
      return gray;
    }
  }
  return {};
}

const std::vector<uint8_t>& Picture::rgba_bottom_up() const {
  // A second thread asking for the same picture waits here, then finds the conversion done.
  std::lock_guard<std::mutex> hold(converting_);
  if (rgba_of_ == sequence_) return rgba_;
  rgba_of_ = sequence_;
  rgba_.resize(size_t(width_) * height_ * 4);
  cv::Mat out(height_, width_, CV_8UC4, rgba_.data());
  auto* data = const_cast<uint8_t*>(bytes_.data());
  // These are only headers over the same bytes, and the switch reads the one that suits the
  // layout. A YUV picture counts as one channel of one and a half times the height, 720 rows for
  // 480.
  cv::Mat yuv(height_ * 3 / 2, width_, CV_8UC1, data), four(height_, width_, CV_8UC4, data);
  switch (layout_) {
    case PictureLayout::i420: cv::cvtColor(yuv, out, cv::COLOR_YUV2RGBA_I420); break;
    case PictureLayout::nv12: cv::cvtColor(yuv, out, cv::COLOR_YUV2RGBA_NV12); break;
    case PictureLayout::rgba: four.copyTo(out); break;
    case PictureLayout::bgra: cv::cvtColor(four, out, cv::COLOR_BGRA2RGBA); break;
  }
  cv::flip(out, out, 0);
  return rgba_;
}

namespace {

// The feed's texture takes each new picture.
class WebFeed : public eng::CameraFeed {
 public:
  WebFeed(const std::string& name, int width, int height) {
    device_ = name;
    requested_width_ = width, requested_height_ = height;
    texture_ = eng::Asset<eng::Texture>::make(1, 1, eng::PixelFormat::rgba32);
    texture_->set_name("camera:" + name);
  }

  void update(eng::World&) override {
    std::shared_ptr<const Picture> p = camera_pictures().shown();
    // The app's frames may outnumber the camera's: the same picture is not converted or uploaded
    // twice.
    if (!p || p->sequence() == shown_) return;
    shown_ = p->sequence();
    eng::Texture& t = *texture_;
    if (t.width() != p->width() || t.height() != p->height()) t.resize(p->width(), p->height());
    const std::vector<uint8_t>& rgba = p->rgba_bottom_up();
    std::copy(rgba.begin(), rgba.end(), t.mutable_bytes().begin());
    t.apply();
    set_frame_info(p->width(), p->height(), false, 0);
  }

 private:
  uint64_t shown_ = 0;
};

}  // namespace

WebCameras::WebCameras() { devices_ = {{"back", false, 640, 480, 0, false}}; }

std::shared_ptr<eng::CameraFeed> WebCameras::open(const std::string& name, int width, int height) {
  // The constructor lists this one device; a feed for another name is refused with null.
  if (name != "back") return nullptr;
  auto feed = std::make_shared<WebFeed>(name, width, height);
  opened_.push_back(feed);
  return feed;
}

}  // namespace fa::web

// Called by the page: room for the next picture, `width` × `height` in `layout` (a
// PictureLayout code), which the page fills and then announces with fa_camera_picture_ready().
extern "C" EMSCRIPTEN_KEEPALIVE uint8_t* fa_camera_picture_buffer(int width, int height, int layout) {
  return fa::web::camera_pictures().next_buffer(width, height, layout);
}

extern "C" EMSCRIPTEN_KEEPALIVE void fa_camera_picture_ready() {
  fa::web::camera_pictures().next_ready(emscripten_get_now());
}
