/*
 * Chooses the renderer and turns its screen image into files: numbered frames through the world's
 * frame listener, and captioned pictures gathered in a contact sheet until write. The code exists
 * twice. With a renderer built in it does the work; without one the same functions report what was
 * asked for in vain, or do nothing, so callers need no conditionals of their own.
 */
#include "runner/drawing.hpp"

#include <cstdio>
#include <filesystem>

#include "engine/components/texture.hpp"
#include "engine/core/world.hpp"
#include "runner/options.hpp"

#if FA_HAVE_RENDER
#include "platform/render/caption_text.hpp"
#include "platform/render/frame_png.hpp"
#include "platform/render/gl_renderer.hpp"
#endif

namespace fa {

#if FA_HAVE_RENDER

eng::RenderBackend* install_renderer(eng::World& world, const ProgramOptions& o, std::ostream& err) {
  // An explicit renderer option decides alone; otherwise GL is wanted when there is no session, or
  // with a window or frames.
  bool wanted = o.renderer ? *o.renderer == "gl" : (!o.session || o.window || o.frames);
  if (!wanted) return nullptr;
  std::string why;
  auto gl = make_gl_renderer(why);
  if (!gl) {
    err << "fascicolo-ar: no OpenGL ES renderer (" << why << "); frames are drawn headless\n";
    return nullptr;
  }
  // Taken before the move, which leaves `gl` empty; the platform owns the renderer from then on.
  eng::RenderBackend* r = gl.get();
  world.platform().set_renderer(std::move(gl));
  return r;
}

void write_frames(eng::World& world, const ProgramOptions& o, std::ostream& err, int& failures) {
  if (!o.frames) return;
  std::error_code ec;
  std::filesystem::create_directories(*o.frames, ec);
  std::string dir = *o.frames;
  uint64_t every = o.every;
  // The listener outlives this call and holds `world`, `err` and `failures` by reference, so they
  // must live as long as frames run.
  world.set_frame_listener([&world, dir, every, &err, &failures] {
    // With `every` at 10 this writes frames 1, 11, 21; it is a divisor, so it must not be 0.
    if ((world.frame() - 1) % every != 0) return;
    // Just large enough: 7 characters of prefix, up to 20 digits, 4 of suffix and the final zero
    // make 32.
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05llu.png", static_cast<unsigned long long>(world.frame()));
    try {
      write_frame_png(world.platform().renderer().screen_image(), dir + name);
    } catch (const std::exception& e) {
      // A full disk fails every frame after the first: one line says it.
      if (failures++ == 0) err << "fascicolo-ar: " << e.what() << "\n";
    }
  });
}

Pictures::Pictures(eng::World& world) : world_(world), sheet_(std::make_unique<ContactSheet>()) {}
Pictures::~Pictures() = default;

void Pictures::take(const std::string& caption) { sheet_->add(world_.platform().renderer().screen_image(), caption); }

bool Pictures::write(const std::string& path, std::ostream& err) const {
  // No pictures is a success that leaves no file behind.
  if (sheet_->count() == 0) return true;
  try {
    sheet_->write(path);
    return true;
  } catch (const std::exception& e) {
    err << "fascicolo-ar: " << e.what() << "\n";
    return false;
  }
}

std::shared_ptr<const eng::Texture> notice_image(const std::vector<std::string>& lines) {
  constexpr int kWidth = 900, kLine = 40, kPixels = 28, kMargin = 14;
  // Three lines give a band 14 * 2 + 40 * 3 = 148 pixels high.
  auto image = std::make_shared<eng::Texture>(kWidth, kMargin * 2 + kLine * int(lines.size()));
  for (int y = 0; y < image->height(); ++y)
    for (int x = 0; x < kWidth; ++x) image->set_pixel(x, y, {0, 0, 0, 190});
  for (size_t i = 0; i < lines.size(); ++i)
    if (!draw_caption(*image, kMargin, kMargin + kLine * int(i), lines[i], kPixels, {255, 255, 255, 255},
                      kWidth - 2 * kMargin))
      return nullptr;
  return image;
}

#else

std::shared_ptr<const eng::Texture> notice_image(const std::vector<std::string>&) { return nullptr; }

namespace {
constexpr const char* kNoRenderer =
    "this build has no GL renderer (it needs libegl-dev, libgles-dev and libfreetype-dev)";
}

eng::RenderBackend* install_renderer(eng::World&, const ProgramOptions& o, std::ostream& err) {
  if (o.renderer && *o.renderer == "gl") err << "fascicolo-ar: " << kNoRenderer << "; frames are drawn headless\n";
  return nullptr;
}

void write_frames(eng::World&, const ProgramOptions& o, std::ostream& err, int&) {
  if (o.frames) err << "fascicolo-ar: " << kNoRenderer << "; --frames writes nothing\n";
}

// Empty, but it must be a complete type here for the unique_ptr in Pictures to be destroyed.
class ContactSheet {};

Pictures::Pictures(eng::World& world) : world_(world) {}
Pictures::~Pictures() = default;
void Pictures::take(const std::string&) {}
bool Pictures::write(const std::string&, std::ostream&) const { return true; }

#endif

}  // namespace fa
