#include "platform/camera/frame_source.hpp"
#include "engine/platform/file_checks.hpp"
#include "platform/camera/capture_module.hpp"
#include "platform/camera/image_file.hpp"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cctype>

namespace fa::camera {
namespace {

bool is_image_file(const std::filesystem::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  static const char* kExtensions[] = {".png", ".jpg", ".jpeg", ".bmp", ".pgm", ".ppm", ".tif", ".tiff", ".webp"};
  return std::any_of(std::begin(kExtensions), std::end(kExtensions), [&](const char* e) { return ext == e; });
}

bool is_device_number(const std::string& s) {
  return !s.empty() && s.size() < 4 && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::vector<std::filesystem::path> list_images(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& file : eng::regular_files_in(folder, ec))
    if (is_image_file(file)) files.push_back(file);
  if (ec) throw FrameSourceError("cannot list image folder '" + folder.string() + "': " + ec.message());
  if (files.empty()) throw FrameSourceError("image folder '" + folder.string() + "' holds no image");
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

FrameSource::FrameSource(const std::string& input, double fps) : input_(input), fps_(fps > 0 ? fps : 30.0) {
  std::error_code ec;
  const bool device = is_device_number(input) || input.rfind("/dev/video", 0) == 0;
  if (device) {
    kind_ = Kind::Device;
    open_capture(true);
  } else if (std::filesystem::is_directory(input, ec)) {
    kind_ = Kind::Folder;
    files_ = list_images(input);
  } else if (!std::filesystem::exists(input, ec)) {
    throw FrameSourceError("camera input '" + input + "' does not exist (expected a device, video, image or folder)");
  } else if (is_image_file(input)) {
    kind_ = Kind::Image;
    files_ = {input};
  } else {
    kind_ = Kind::Video;
    open_capture(false);
  }
}

FrameSource::~FrameSource() = default;
FrameSource::FrameSource(FrameSource&&) noexcept = default;
FrameSource& FrameSource::operator=(FrameSource&&) noexcept = default;

void FrameSource::open_capture(bool device) {
  if (device) {
    std::error_code ec;
    if (!is_device_number(input_) && !std::filesystem::exists(input_, ec))
      throw FrameSourceError("camera device '" + input_ + "' does not exist");
    capture_ = capture_module().open_device(input_);
    if (!capture_) throw FrameSourceError("cannot open camera device '" + input_ + "'");
    return;
  }
  capture_ = capture_module().open_video(input_);
  if (!capture_) throw FrameSourceError("cannot read video file '" + input_ + "' (unknown format or corrupt)");
  const double rate = capture_->fps();
  if (rate > 0 && rate < 1000) fps_ = rate;
}

bool FrameSource::next_from_capture(cv::Mat& color, double& timestamp_s) {
  if (!capture_->read(color)) return false;
  timestamp_s = index_ / fps_;
  return true;
}

bool FrameSource::next_from_files(cv::Mat& color) {
  if (next_file_ >= files_.size()) return false;
  const auto& path = files_[next_file_++];
  color = read_image_file(path.string(), false);
  if (color.empty()) throw FrameSourceError("cannot read image '" + path.string() + "' (unknown format or corrupt)");
  return true;
}

bool FrameSource::set_autofocus(bool on) {
  if (kind_ != Kind::Device || !capture_) return false;
  return capture_->set_autofocus(on);
}

bool FrameSource::next(Frame& frame) {
  cv::Mat color;
  double timestamp_s = index_ / fps_;
  const bool got =
      (kind_ == Kind::Device || kind_ == Kind::Video) ? next_from_capture(color, timestamp_s) : next_from_files(color);
  if (!got) {
    if (index_ == 0 && kind_ == Kind::Video)
      throw FrameSourceError("cannot read video file '" + input_ + "' (no frame could be decoded)");
    return false;
  }
  frame.index = index_++;
  frame.timestamp_s = timestamp_s;
  frame.color = color;
  cv::cvtColor(color, frame.gray, cv::COLOR_BGR2GRAY);
  return true;
}

}  // namespace fa::camera
