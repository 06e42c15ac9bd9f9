// The page has no device or video input of OpenCV's (its camera feeds the tracker), so the
// camera's image input is linked in rather than loaded as a module: images other than PNG
// are read with OpenCV's image codecs.
#include "platform/camera/capture_module.hpp"

#include <opencv2/imgcodecs.hpp>

#include <vector>

namespace fa::camera {
namespace {

cv::Mat read_image(const std::string& path, bool gray) {
  return cv::imread(path, gray ? cv::IMREAD_GRAYSCALE : cv::IMREAD_COLOR);
}

cv::Mat jpeg_round_trip(const cv::Mat& image, int quality) {
  std::vector<unsigned char> bytes;
  if (!cv::imencode(".jpg", image, bytes, {cv::IMWRITE_JPEG_QUALITY, quality})) return {};
  return cv::imdecode(bytes, cv::IMREAD_UNCHANGED);
}

}  // namespace

const CaptureModule& capture_module() {
  static const CaptureModule module{[](const std::string&) -> std::unique_ptr<Capture> { return nullptr; },
                                    [](const std::string&) -> std::unique_ptr<Capture> { return nullptr; }, read_image,
                                    jpeg_round_trip};
  return module;
}

}  // namespace fa::camera
