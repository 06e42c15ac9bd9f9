#pragma once
// Camera input: frames from a device, a video, an image or a folder of images.

#include <opencv2/core.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fa::camera {

// The camera input cannot be opened or read (missing device, file or folder; unreadable image).
class FrameSourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Frame {
  int index = 0;  // 0 for the first frame
  double timestamp_s = 0;
  cv::Mat color;  // BGR
  cv::Mat gray;
};

class Capture;

// Frames from a V4L2 device ("/dev/video0" or a device number "0"), a video file, a single
// image, or a folder of images played in name order. Devices, videos and images other than
// PNG load the camera input module (see capture_module.hpp) when they are opened.
class FrameSource {
 public:
  enum class Kind { Device, Video, Image, Folder };

  // How long a device or video may take to open and give its first picture.
  static constexpr std::chrono::milliseconds kFirstPictureTime{5000};

  // `fps` times frames of images and folders (and of a video that reports no rate). A device
  // or video is opened and its first picture read here: one that stays silent for
  // `first_picture` is a FrameSourceError, as is one that opens and has no picture.
  explicit FrameSource(const std::string& input, double fps = 30.0,
                       std::chrono::milliseconds first_picture = kFirstPictureTime);
  ~FrameSource();
  FrameSource(FrameSource&&) noexcept;
  FrameSource& operator=(FrameSource&&) noexcept;

  // The next frame, or false at the end of the input. Throws FrameSourceError when an
  // image of a folder cannot be read.
  bool next(Frame& frame);

  // Asks a device to focus continuously (or to keep its own fixed focus); false when the
  // input cannot focus (a file, a folder, a device without the control).
  bool set_autofocus(bool on);

  Kind kind() const { return kind_; }
  const std::string& input() const { return input_; }

 private:
  void open_capture(bool device);
  std::string described() const;
  bool next_from_capture(cv::Mat& color, double& timestamp_s);
  bool next_from_files(cv::Mat& color);

  std::string input_;
  Kind kind_ = Kind::Image;
  double fps_;
  std::chrono::milliseconds first_picture_time_;
  std::unique_ptr<Capture> capture_;
  cv::Mat first_picture_;  // read while opening, given by the first next()
  std::vector<std::filesystem::path> files_;
  size_t next_file_ = 0;
  int index_ = 0;
};

}  // namespace fa::camera
