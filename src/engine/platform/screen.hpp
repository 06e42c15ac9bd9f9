#pragma once
// The screen service: size, orientation, sleep timeout, resolution and quality settings.
#include <optional>
#include <string>

namespace eng {

enum class Orientation { unknown, portrait, portrait_upside_down, landscape_left, landscape_right };
const char* to_text(Orientation o);
std::optional<Orientation> orientation_from_text(const std::string& s);

struct Resolution {
  int width = 0, height = 0;
  bool fullscreen = true;
};

// The device screen: its size in pixels, orientation, sleep timeout and the resolution
// last requested. A requested resolution becomes the screen's size.
class Screen {
 public:
  static constexpr int kSleepNever = -1;
  static constexpr int kSleepSystem = -2;
  virtual ~Screen() = default;

  int width() const { return width_; }
  int height() const { return height_; }
  Orientation orientation() const { return orientation_; }
  void set_size(int w, int h) { width_ = w, height_ = h; }
  void set_orientation(Orientation o) { orientation_ = o; }
  int sleep_timeout() const { return sleep_timeout_; }
  void set_sleep_timeout(int seconds) { sleep_timeout_ = seconds; }
  virtual void request_resolution(int w, int h, bool fullscreen);
  const std::optional<Resolution>& requested_resolution() const { return requested_; }

 private:
  int width_ = 1080, height_ = 1920;
  Orientation orientation_ = Orientation::portrait;
  int sleep_timeout_ = kSleepSystem;
  std::optional<Resolution> requested_;
};

// Shadow quality settings.
struct Quality {
  int shadow_cascades = 4;
  float shadow_distance = 150;
};

}  // namespace eng
