#pragma once
// Image files for the tracker and the camera input. PNG files are read through libpng,
// with the conversions OpenCV's reader makes (so they give the same pixels either way),
// without loading OpenCV's image input; other formats load the camera input module.
#include <opencv2/core.hpp>

#include <string>

namespace fa::camera {

// An 8-bit BGR image, or gray with `gray`; empty when the file cannot be read. Throws
// FrameSourceError when a format other than PNG needs the camera input module and it
// cannot be loaded.
cv::Mat read_image_file(const std::string& path, bool gray);

}  // namespace fa::camera
