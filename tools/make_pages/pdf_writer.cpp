/*
 * Builds the whole PDF in one string, because its cross-reference table needs the byte offset of
 * each object, then writes that string to disk in one go. Object numbers follow from the page
 * index, so a page can refer to its content and image before they are appended. The JPEG bytes are
 * embedded as they are, without decoding.
 */
#include "make_pages/pdf_writer.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace fa::pages {
namespace {

// Must agree with the MediaBox literal in write_pdf(), or the image is no longer centred.
constexpr double kSheetW = 841.89, kSheetH = 595.28;  // A4 landscape, points
constexpr double kMargin = 18.0;

std::string fmt(const char* f, double a, double b, double c, double d) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, f, a, b, c, d);
  return buffer;
}

}  // namespace

void write_pdf(const std::filesystem::path& file, const std::vector<JpegPage>& pages) {
  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<size_t> offsets;
  // Call this just before appending an object's body: it records the current length as the offset.
  // Ids start at 1, so object 1 uses slot 0.
  auto begin_object = [&](size_t id) {
    if (offsets.size() < id) offsets.resize(id);
    offsets[id - 1] = pdf.size();
    pdf += std::to_string(id) + " 0 obj\n";
  };
  // Objects: 1 catalog, 2 page tree, then per page: page, content, image.
  const size_t n = pages.size();
  begin_object(1);
  pdf += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
  begin_object(2);
  pdf += "<< /Type /Pages /Count " + std::to_string(n) + " /Kids [";
  for (size_t i = 0; i < n; ++i) pdf += std::to_string(3 + 3 * i) + " 0 R ";
  pdf += "] >>\nendobj\n";
  for (size_t i = 0; i < n; ++i) {
    const JpegPage& p = pages[i];
    const size_t page_id = 3 + 3 * i, content_id = page_id + 1, image_id = page_id + 2;
    // The smaller ratio keeps both sides within the margins; width and height must be non-zero.
    // For 1600 x 1131 it is min(0.504, 0.4945), giving 791.2 x 559.3 points.
    const double scale = std::min((kSheetW - 2 * kMargin) / p.width, (kSheetH - 2 * kMargin) / p.height);
    const double w = p.width * scale, h = p.height * scale;
    const std::string content =
        fmt("q %.2f 0 0 %.2f %.2f %.2f cm /Im0 Do Q\n", w, h, (kSheetW - w) / 2, (kSheetH - h) / 2);
    begin_object(page_id);
    pdf += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 841.89 595.28] /Resources << /XObject << /Im0 " +
           std::to_string(image_id) + " 0 R >> >> /Contents " + std::to_string(content_id) + " 0 R >>\nendobj\n";
    begin_object(content_id);
    pdf += "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream\nendobj\n";
    begin_object(image_id);
    pdf += "<< /Type /XObject /Subtype /Image /Width " + std::to_string(p.width) + " /Height " +
           std::to_string(p.height) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length " +
           std::to_string(p.jpeg.size()) + " >>\nstream\n";
    pdf.append(p.jpeg.begin(), p.jpeg.end());
    // This newline is outside the stream's Length, which counts the JPEG bytes alone.
    pdf += "\nendstream\nendobj\n";
  }
  const size_t xref = pdf.size();
  // Each entry is exactly 20 bytes, since readers locate entries by position. Entry 0 heads the
  // free list, hence the size + 1.
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t off : offsets) {
    char line[32];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", off);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(pdf.data(), std::streamsize(pdf.size()));
  if (!out) throw std::runtime_error("cannot write '" + file.string() + "'");
}

}  // namespace fa::pages
