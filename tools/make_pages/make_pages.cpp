// Draws the booklet's nineteen double pages into OUT_DIR as PNG images (the tracker's
// targets) and a printable booklet.pdf. Deterministic: the same build writes the same files.
#include "make_pages/page_art.hpp"
#include "make_pages/pdf_writer.hpp"

#include <opencv2/imgcodecs.hpp>

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_pages OUT_DIR\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  std::vector<fa::pages::JpegPage> sheets;
  for (int i = 0; i < fa::pages::kPageCount; ++i) {
    const cv::Mat page = fa::pages::draw_double_page(i);
    const auto png = out / (fa::pages::target_name(i) + ".png");
    if (!cv::imwrite(png.string(), page, {cv::IMWRITE_PNG_COMPRESSION, 9})) {
      std::cerr << "make_pages: cannot write '" << png.string() << "'\n";
      return 1;
    }
    fa::pages::JpegPage sheet{{}, page.cols, page.rows};
    cv::imencode(".jpg", page, sheet.jpeg, {cv::IMWRITE_JPEG_QUALITY, 85});
    sheets.push_back(std::move(sheet));
  }
  try {
    fa::pages::write_pdf(out / "booklet.pdf", sheets);
  } catch (const std::exception& e) {
    std::cerr << "make_pages: " << e.what() << "\n";
    return 1;
  }
  std::cout << "wrote " << fa::pages::kPageCount << " pages and booklet.pdf to " << out.string() << "\n";
  return 0;
}
