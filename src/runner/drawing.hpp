#pragma once
// How the program draws: the OpenGL ES renderer or the headless backend, frames written
// to files, and the contact sheet of the pictures a script asks for.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace eng {
class World;
class RenderBackend;
class Texture;
}  // namespace eng

namespace fa {

struct ProgramOptions;
class ContactSheet;

// Installs the GL renderer when the options ask for it (or by default: for the tour, the
// window and --frames); without one it says why on `err` and keeps the headless backend.
// Returns the renderer installed, or nullptr for the headless one.
eng::RenderBackend* install_renderer(eng::World& world, const ProgramOptions& o, std::ostream& err);

// With --frames, writes every --every'th frame as DIR/frame-NNNNN.png; counts in `failures`
// the frames that could not be written (the first says why on `err`).
void write_frames(eng::World& world, const ProgramOptions& o, std::ostream& err, int& failures);

// A few lines of white text on a dark band, for the window to show over the app; nullptr
// when the build or the font cannot draw it.
std::shared_ptr<const eng::Texture> notice_image(const std::vector<std::string>& lines);

// The pictures a script took (`picture CAPTION`), written as one grid at the end.
class Pictures {
 public:
  explicit Pictures(eng::World& world);
  ~Pictures();
  void take(const std::string& caption);
  // Writes PATH when any picture was taken; false, saying why on `err`, when it cannot.
  bool write(const std::string& path, std::ostream& err) const;

 private:
  eng::World& world_;
  std::unique_ptr<ContactSheet> sheet_;
};

}  // namespace fa
