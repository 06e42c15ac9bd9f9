#pragma once
// Frames as PNG files: one frame, or a contact sheet of many frames shrunk side by side
// with a caption under each.
#include <string>
#include <vector>

#include "engine/components/texture.hpp"

namespace fa {

// Writes the image as a PNG (top row first in the file); throws std::runtime_error naming
// the path when the file cannot be written.
void write_frame_png(const eng::Texture& screen, const std::string& path);

class ContactSheet {
 public:
  // Each frame is shrunk to `thumb_width` pixels wide; `columns` thumbnails a row.
  explicit ContactSheet(int thumb_width = 216, int columns = 5);

  void add(const eng::Texture& frame, const std::string& caption);
  int count() const { return static_cast<int>(thumbs_.size()); }
  // The grid of every frame added, captions under the thumbnails; throws
  // std::runtime_error when nothing was added or the file cannot be written.
  void write(const std::string& path) const;
  // The grid as an image, for tests.
  eng::Texture compose() const;

 private:
  struct Thumb {
    eng::Texture image;
    std::string caption;
  };
  int thumb_width_, columns_;
  std::vector<Thumb> thumbs_;
};

}  // namespace fa
