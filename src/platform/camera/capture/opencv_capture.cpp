// The camera input module: devices, video files and image files through OpenCV's video
// and image input (see platform/camera/capture_module.hpp).
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>
#include <vector>

#include "platform/camera/capture_module.hpp"

namespace fa::camera {
namespace {

// Wraps one OpenCV capture, whether device or video file. Instances come from opened(), which
// passes on only captures that are open.
class OpenCvCapture : public Capture {
 public:
  explicit OpenCvCapture(cv::VideoCapture capture) : capture_(std::move(capture)) {}
  // False covers both a failed grab, such as the end of a video, and a grab that left an empty
  // image, so a true result means color holds pixels.
  bool read(cv::Mat& color) override { return capture_.read(color) && !color.empty(); }
  double fps() const override { return capture_.get(cv::CAP_PROP_FPS); }
  // The result tells whether the backend accepted the property; cameras without autofocus control
  // can refuse it.
  bool set_autofocus(bool on) override { return capture_.set(cv::CAP_PROP_AUTOFOCUS, on ? 1 : 0); }

 private:
  mutable cv::VideoCapture capture_;  // its getters are not const
};

// Gives both open functions one way to fail: a null pointer instead of a capture that cannot
// deliver frames.
std::unique_ptr<Capture> opened(cv::VideoCapture capture) {
  if (!capture.isOpened()) return nullptr;
  return std::make_unique<OpenCvCapture>(std::move(capture));
}

std::unique_ptr<Capture> open_device(const std::string& device) {
  // All digits means a device number, so "0" is opened as camera 0 and "/dev/video0" as a path.
  // The empty check is needed because find_first_not_of also returns npos for an empty string,
  // which std::stoi would reject by throwing.
  const bool number = !device.empty() && device.find_first_not_of("0123456789") == std::string::npos;
  cv::VideoCapture capture;
  // V4L2, the Linux camera interface, is named explicitly in both branches so that OpenCV does not
  // try its other backends.
  if (number)
    capture.open(std::stoi(device), cv::CAP_V4L2);
  else
    capture.open(device, cv::CAP_V4L2);
  return opened(std::move(capture));
}

// No backend is named here, so OpenCV picks one that can read the file.
std::unique_ptr<Capture> open_video(const std::string& path) { return opened(cv::VideoCapture(path)); }

// An unreadable file gives an empty Mat, not an exception, so the caller has to test empty().
// Colour images come back with three channels in BGR order, whatever the file holds.
cv::Mat read_image(const std::string& path, bool gray) {
  return cv::imread(path, gray ? cv::IMREAD_GRAYSCALE : cv::IMREAD_COLOR);
}

// Compresses the image to JPEG in memory and decodes it again, so the result carries the losses of
// that quality setting. The input is left unchanged, and an encoder that reports failure yields an
// empty Mat.
cv::Mat jpeg_round_trip(const cv::Mat& image, int quality) {
  std::vector<uchar> jpeg;
  if (!cv::imencode(".jpg", image, jpeg, {cv::IMWRITE_JPEG_QUALITY, quality})) return {};
  // The flag follows the input's channel count; decoding a grey image with the colour flag would
  // return three channels instead of one.
  return cv::imdecode(jpeg, image.channels() == 1 ? cv::IMREAD_GRAYSCALE : cv::IMREAD_COLOR);
}

// Filled by position, so the order must match the fields of CaptureModule.
const CaptureModule kModule{open_device, open_video, read_image, jpeg_round_trip};

}  // namespace
}  // namespace fa::camera

// C linkage keeps the exported name unmangled, so it can be looked up as plain fa_capture_module.
// The table is static: the caller must not free it.
extern "C" const fa::camera::CaptureModule* fa_capture_module() { return &fa::camera::kModule; }
