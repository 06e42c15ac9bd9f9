#pragma once
// Generated camera views of page images with known homographies, for the tracker's tests.

#include "platform/tracker/target_database.hpp"

#include <gtest/gtest.h>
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

// A test suite sharing one database of four small pages: building it is the slow part.
// `Suite` gives each suite its own copy.
template <typename Suite>
class SmallDatabaseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    images_ = small_pages(4);
    db_ = new TargetDatabase(TargetDatabase::from_images(images_));
  }
  static void TearDownTestSuite() {
    delete db_;
    db_ = nullptr;
  }
  static inline TargetDatabase* db_ = nullptr;
  static inline std::vector<std::pair<std::string, cv::Mat>> images_;
};

// Gray frame showing `page` with `h` (page pixels to frame pixels) over clutter `seed`.
cv::Mat frame_with_page(const cv::Mat& page, const cv::Matx33d& h, int seed);
cv::Mat clutter_frame(int seed);

// Homography of a page seen frontally, covering `coverage` of the frame, its centre moved by `offset`.
cv::Matx33d frontal_view(double coverage, cv::Point2d offset = {}, double roll_deg = 0, double tilt_deg = 0);

// A fresh empty folder under the test temporary directory.
std::filesystem::path fresh_folder(const std::string& name);

}  // namespace fa::tracker::testing
