#pragma once
// A PDF of JPEG pages, to print the booklet.

#include <filesystem>
#include <string>
#include <vector>

namespace fa::pages {

struct JpegPage {
  std::vector<unsigned char> jpeg;
  int width = 0, height = 0;  // pixels of the JPEG
};

// A minimal PDF: one landscape A4 sheet per image, the image centred and fitted with a
// margin. Throws std::runtime_error when the file cannot be written.
void write_pdf(const std::filesystem::path& file, const std::vector<JpegPage>& pages);

}  // namespace fa::pages
