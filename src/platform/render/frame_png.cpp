/*
 * Encodes images as PNG and writes them, either one frame or a grid of small captioned copies.
 * ContactSheet::add() shrinks each frame at once, so the full-size image is not kept; compose()
 * lays out what was collected and write() sends the result down the same path as a single frame.
 * Write failures surface as exceptions.
 */
#include "platform/render/frame_png.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/platform/file_store.hpp"
#include "platform/render/caption_text.hpp"
#include "platform/system/png_codec.hpp"

namespace fa {

namespace {

constexpr int kCaptionSize = 14, kCaptionLines = 2;
constexpr int kCaptionHeight = 40;  // two lines of 14-pixel text
constexpr int kGap = 6;

// Each thumbnail pixel averages the block of frame pixels it stands for.
eng::Texture shrink(const eng::Texture& frame, int width) {
  // A frame narrower than the thumbnail keeps its size. The height follows the width, rounded
  // down: 1920 x 1080 at 216 wide becomes 216 x 121.
  int w = std::max(1, std::min(width, frame.width()));
  int h = std::max(1, frame.height() * w / std::max(1, frame.width()));
  eng::Texture out(w, h, eng::PixelFormat::rgba32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Neighbouring blocks meet without a gap: from 1920 to 216 pixels, the first covers 0 to 7
      // and the second 8 to 16. Each holds at least one pixel, so the division by n below never
      // meets zero.
      int x0 = x * frame.width() / w, x1 = std::max(x0 + 1, (x + 1) * frame.width() / w);
      int y0 = y * frame.height() / h, y1 = std::max(y0 + 1, (y + 1) * frame.height() / h);
      unsigned sum[4] = {0, 0, 0, 0}, n = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx, ++n) {
          auto p = frame.pixel(sx, sy);
          for (int k = 0; k < 4; ++k) sum[k] += p[size_t(k)];
        }
      out.set_pixel(x, y, {uint8_t(sum[0] / n), uint8_t(sum[1] / n), uint8_t(sum[2] / n), 255});
    }
  return out;
}

// Whole or not at all: a full disk or a kill leaves the last good file in place.
void write_file(const std::vector<uint8_t>& bytes, const std::string& path) {
  std::string error;
  if (!eng::write_whole_file(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), 0666, error))
    throw std::runtime_error(error);
}

}  // namespace

void write_frame_png(const eng::Texture& screen, const std::string& path) {
  PngCodec codec;
  write_file(codec.encode_png(screen), path);
}

ContactSheet::ContactSheet(int thumb_width, int columns)
    : thumb_width_(std::max(8, thumb_width)), columns_(std::max(1, columns)) {}

void ContactSheet::add(const eng::Texture& frame, const std::string& caption) {
  // An empty frame is skipped and takes no cell, so count() may be less than the number of calls.
  if (frame.width() == 0 || frame.height() == 0) return;
  thumbs_.push_back({shrink(frame, thumb_width_), caption});
}

eng::Texture ContactSheet::compose() const {
  int cell_h = 0;
  for (const Thumb& t : thumbs_) cell_h = std::max(cell_h, t.image.height());
  int cell_w = thumb_width_ + kGap, row_h = cell_h + kCaptionHeight + kGap;
  // A sheet with few frames is no wider than they need. Seven thumbnails of 216 x 121 in 5 columns
  // give 2 rows, and a sheet of 5 * 222 + 6 = 1116 by 2 * 167 + 6 = 340 pixels.
  int cols = std::min(columns_, std::max(1, count()));
  int rows = (count() + cols - 1) / cols;
  eng::Texture sheet(std::max(1, cols * cell_w + kGap), std::max(1, rows * row_h + kGap), eng::PixelFormat::rgb24);
  sheet.fill({34, 34, 38, 255});
  for (int i = 0; i < count(); ++i) {
    const Thumb& t = thumbs_[size_t(i)];
    int left = kGap + (i % cols) * cell_w, top = kGap + (i / cols) * row_h;
    // Images keep their bottom row first: the cell's top edge is at height - 1 - top.
    sheet.read_pixels(t.image, {0, 0, t.image.width(), t.image.height()}, left,
                      sheet.height() - top - t.image.height());
    // Captions are placed from the top edge, unlike the image copy above. The result is ignored:
    // without the font the sheet is still made, only with no captions.
    draw_caption(sheet, left, top + t.image.height() + 3, t.caption, kCaptionSize, {230, 230, 230, 255}, thumb_width_,
                 kCaptionLines);
  }
  return sheet;
}

void ContactSheet::write(const std::string& path) const {
  if (thumbs_.empty()) throw std::runtime_error("contact sheet '" + path + "': no frames were added");
  write_frame_png(compose(), path);
}

}  // namespace fa
