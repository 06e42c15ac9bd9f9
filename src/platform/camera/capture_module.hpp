#pragma once
// The camera's video and image input through OpenCV. OpenCV's video and image libraries
// take several times longer to load than the whole of a headless start-up, so they live
// in a module of their own, loaded the first time a camera input needs them.
#include <opencv2/core.hpp>

#include <memory>
#include <string>

namespace fa::camera {

// An open device or video file.
class Capture {
 public:
  virtual ~Capture() = default;
  // The next picture, BGR; false at the end or when the input gives none.
  virtual bool read(cv::Mat& color) = 0;
  // Frames a second the input reports (0: none).
  virtual double fps() const = 0;
  // Asks the device to focus by itself, or not; false when it refuses.
  virtual bool set_autofocus(bool on) = 0;
};

// What the module offers. Each call returns nullptr, or an empty image, when it cannot.
struct CaptureModule {
  std::unique_ptr<Capture> (*open_device)(const std::string& device);
  std::unique_ptr<Capture> (*open_video)(const std::string& path);
  // An image file in any format OpenCV reads: BGR, or gray with `gray`.
  cv::Mat (*read_image)(const std::string& path, bool gray);
  // The image as a JPEG file of this quality (0 to 100) shows it: encoded, then decoded.
  cv::Mat (*jpeg_round_trip)(const cv::Mat& image, int quality);
};

// The module, loaded on first use; throws FrameSourceError naming why when it cannot be.
const CaptureModule& capture_module();

}  // namespace fa::camera

// The module's one entry point.
extern "C" const fa::camera::CaptureModule* fa_capture_module();
