// Writes a short camera clip as a folder of JPEG frames: a cluttered desk with no page,
// one page held in view and moving a little, the desk again, then another page. Session scripts play
// it through the app with --camera to check what a pupil would see. Options set how the
// pages are seen: tilted (from the side), away from the frame's centre, or the booklet
// moved across the view while it is held.
#include <opencv2/imgcodecs.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "make_pages/page_art.hpp"
#include "make_pages/view_synthesis.hpp"

namespace {

struct ClipOptions {
  double tilt_deg = 20;
  double tilt_axis_deg = 0;  // 90: the page seen from the side
  cv::Point2d offset;        // page centre from the frame centre, in pixels
  cv::Point2d move;          // how far the booklet moves while each page is held, in pixels
  int first_desk = -1;       // frames of desk before the first page (default: half a page's)
};

void write_frame(const std::filesystem::path& dir, int index, const cv::Mat& frame) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%03d.jpg", index);
  cv::imwrite((dir / name).string(), frame, {cv::IMWRITE_JPEG_QUALITY, 70});
}

bool parse_options(int argc, char** argv, ClipOptions& o) {
  for (int i = 5; i < argc; ++i) {
    const int left = argc - i - 1;
    if (!std::strcmp(argv[i], "--tilt") && left >= 1) {
      o.tilt_deg = std::stod(argv[++i]);
    } else if (!std::strcmp(argv[i], "--side")) {
      o.tilt_axis_deg = 90;
    } else if (!std::strcmp(argv[i], "--offset") && left >= 2) {
      o.offset = {std::stod(argv[i + 1]), std::stod(argv[i + 2])};
      i += 2;
    } else if (!std::strcmp(argv[i], "--move") && left >= 2) {
      o.move = {std::stod(argv[i + 1]), std::stod(argv[i + 2])};
      i += 2;
    } else if (!std::strcmp(argv[i], "--desk") && left >= 1) {
      o.first_desk = std::stoi(argv[++i]);
    } else {
      return false;
    }
  }
  return true;
}

fa::pages::ViewSpec view_at(const ClipOptions& o, int i, int frames) {
  fa::pages::ViewSpec view;
  view.coverage = 0.45;
  view.tilt_deg = o.tilt_deg;
  view.tilt_axis_deg = o.tilt_axis_deg;
  view.roll_deg = 5 * std::sin(i * 0.2);
  const double along = frames > 1 ? double(i) / (frames - 1) : 0.0;
  view.offset = o.offset + o.move * along + cv::Point2d(10 * std::sin(i * 0.3), 6 * std::cos(i * 0.25));
  return view;
}

}  // namespace

int main(int argc, char** argv) {
  ClipOptions options;
  if (argc < 5 || !parse_options(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: make_clip OUTDIR FIRST_PAGE_INDEX SECOND_PAGE_INDEX FRAMES_EACH [--tilt DEG] [--side] "
                 "[--offset X Y] [--move DX DY] [--desk FRAMES]\n");
    return 2;
  }
  std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  const int pages[2] = {std::stoi(argv[2]), std::stoi(argv[3])};
  const int each = std::stoi(argv[4]);
  const cv::Size size(640, 480);
  const cv::Mat desk = fa::pages::clutter_background(7, size);
  int index = 0;
  const int first_desk = options.first_desk >= 0 ? options.first_desk : each / 2;
  for (int i = 0; i < first_desk; ++i) write_frame(out, index++, desk);
  for (int k = 0; k < 2; ++k) {
    if (k > 0 && pages[1] == pages[0]) break;  // one page only
    if (k > 0)
      for (int i = 0; i < each / 2; ++i) write_frame(out, index++, desk);
    const cv::Mat page = fa::pages::draw_double_page(pages[k]);
    for (int i = 0; i < each; ++i) {
      const cv::Matx33d h = fa::pages::view_homography(page.size(), size, view_at(options, i, each));
      write_frame(out, index++, fa::pages::render_view(page, h, desk));
    }
  }
  return 0;
}
