/*
 * Fills every service slot with its headless default, so the accessors, which dereference
 * unchecked, work before any backend is installed. It also holds small service bodies and the text
 * form of orientations.
 */
#include "engine/platform/platform.hpp"

#include "engine/components/texture.hpp"
#include "engine/core/error.hpp"

namespace eng {

Platform::Platform()
    : screen_(std::make_unique<Screen>()),
      application_(std::make_unique<Application>()),
      files_(std::make_unique<FileStore>()),
      codec_(std::make_unique<ImageCodec>()),
      tracker_(std::make_unique<TrackerService>()),
      cameras_(std::make_unique<CameraService>()),
      audio_(std::make_unique<AudioService>()),
      renderer_(std::make_unique<RenderBackend>()) {}

Platform::~Platform() = default;

std::vector<uint8_t> ImageCodec::encode_png(const Texture&) { missing("no PNG encoder is installed on this platform"); }

// The size changes at once, while the request, with its fullscreen flag, is kept for callers to
// inspect.
void Screen::request_resolution(int w, int h, bool fullscreen) {
  requested_ = Resolution{w, h, fullscreen};
  set_size(w, h);
}

const char* to_text(Orientation o) {
  switch (o) {
    case Orientation::portrait: return "portrait";
    case Orientation::portrait_upside_down: return "portrait-upside-down";
    case Orientation::landscape_left: return "landscape-left";
    case Orientation::landscape_right: return "landscape-right";
    case Orientation::unknown: break;
  }
  return "unknown";
}

// Matches against to_text(), so both directions share one spelling. "unknown" gives
// Orientation::unknown, but unlisted text gives nullopt; a new orientation must be added to this
// list too.
std::optional<Orientation> orientation_from_text(const std::string& s) {
  for (auto o : {Orientation::unknown, Orientation::portrait, Orientation::portrait_upside_down,
                 Orientation::landscape_left, Orientation::landscape_right})
    if (s == to_text(o)) return o;
  return std::nullopt;
}

}  // namespace eng
