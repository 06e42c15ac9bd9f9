#pragma once

#include "tracker/target_database.h"

#include <opencv2/core.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace fa::tracker::testing {

// Small versions of the booklet's pages keep the tests fast.
inline const cv::Size kPageSize{480, 340};
inline const cv::Size kFrameSize{320, 240};

// Pages 0..count-1 as (target name, gray image).
std::vector<std::pair<std::string, cv::Mat>> small_pages(int count);

// Gray frame showing `page` with `h` (page pixels to frame pixels) over clutter `seed`.
cv::Mat frame_with_page(const cv::Mat& page, const cv::Matx33d& h, int seed);
cv::Mat clutter_frame(int seed);

// Homography of a page seen frontally, covering `coverage` of the frame, its centre moved by `offset`.
cv::Matx33d frontal_view(double coverage, cv::Point2d offset = {}, double roll_deg = 0, double tilt_deg = 0);

// A fresh empty folder under the test temporary directory.
std::filesystem::path fresh_folder(const std::string& name);

}  // namespace fa::tracker::testing
