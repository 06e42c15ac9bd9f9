// Writes a short camera clip as a folder of JPEG frames: a cluttered desk with no page,
// one page held in view and moving a little, the desk again, then another page. Session scripts play
// it through the app with --camera to check what a pupil would see.
#include <opencv2/imgcodecs.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "make_pages/page_art.hpp"
#include "make_pages/view_synthesis.hpp"

namespace {

void write_frame(const std::filesystem::path& dir, int index, const cv::Mat& frame) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%03d.jpg", index);
  cv::imwrite((dir / name).string(), frame, {cv::IMWRITE_JPEG_QUALITY, 70});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: make_clip OUTDIR FIRST_PAGE_INDEX SECOND_PAGE_INDEX FRAMES_EACH\n");
    return 2;
  }
  std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  const int pages[2] = {std::stoi(argv[2]), std::stoi(argv[3])};
  const int each = std::stoi(argv[4]);
  const cv::Size size(640, 480);
  const cv::Mat desk = fa::pages::clutter_background(7, size);
  int index = 0;
  for (int i = 0; i < each / 2; ++i) write_frame(out, index++, desk);
  for (int p : pages) {
    if (p != pages[0])
      for (int i = 0; i < each / 2; ++i) write_frame(out, index++, desk);
    const cv::Mat page = fa::pages::draw_double_page(p);
    for (int i = 0; i < each; ++i) {
      fa::pages::ViewSpec view;
      view.coverage = 0.45;
      view.tilt_deg = 20;
      view.roll_deg = 5 * std::sin(i * 0.2);
      view.offset = {10 * std::sin(i * 0.3), 6 * std::cos(i * 0.25)};
      write_frame(out, index++,
                  fa::pages::render_view(page, fa::pages::view_homography(page.size(), size, view), desk));
    }
  }
  return 0;
}
