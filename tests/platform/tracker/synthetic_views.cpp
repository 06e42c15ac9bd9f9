/*
 * Draws gray page images, lays them over generated clutter through a known homography, and makes
 * scratch folders. Pages and clutter are drawn in BGR and turned to gray here, so tests work on
 * single-channel images. A test usually passes a page from small_pages and a homography from
 * frontal_view to frame_with_page, then keeps that homography as the truth to compare with.
 */
#include "platform/tracker/synthetic_views.hpp"

#include "make_pages/page_art.hpp"
#include "make_pages/view_synthesis.hpp"

#include <opencv2/imgproc.hpp>

#include <unistd.h>

namespace fa::tracker::testing {

std::vector<std::pair<std::string, cv::Mat>> small_pages(int count) {
  std::vector<std::pair<std::string, cv::Mat>> pages;
  for (int i = 0; i < count; ++i) {
    cv::Mat gray;
    cv::cvtColor(pages::draw_double_page(i, kPageSize), gray, cv::COLOR_BGR2GRAY);
    pages.emplace_back(pages::target_name(i), gray);
  }
  return pages;
}

cv::Mat clutter_frame(int seed) {
  cv::Mat gray;
  cv::cvtColor(pages::clutter_background(seed, kFrameSize), gray, cv::COLOR_BGR2GRAY);
  return gray;
}

cv::Mat frame_with_page(const cv::Mat& page, const cv::Matx33d& h, int seed) {
  return pages::render_view(page, h, clutter_frame(seed));
}

cv::Matx33d frontal_view(double coverage, cv::Point2d offset, double roll_deg, double tilt_deg) {
  pages::ViewSpec view;
  view.coverage = coverage;
  view.offset = offset;
  view.roll_deg = roll_deg;
  view.tilt_deg = tilt_deg;
  return pages::view_homography(kPageSize, kFrameSize, view);
}

// The process id keeps test processes running at the same time apart. Within one process a
// repeated name gives the same path, and the second call wipes what the first one left.
std::filesystem::path fresh_folder(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("fa_tracker_test_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace fa::tracker::testing
