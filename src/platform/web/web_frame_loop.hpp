#pragma once
// The browser drives the frames: at each of its animation frames the loop takes the
// presses the page queued, runs the app's frames that are due at the app's frame time
// (the page's newest camera picture goes to the tracker first), and copies the frame to
// the canvas, fitted with the screen's aspect. It keeps the figures the page shows.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/window/window_fit.hpp"

namespace eng {
class World;
}

namespace fa {
class GlRenderer;
}

namespace fa::web {

struct LoopFigures {
  uint64_t frames = 0;                           // app frames run
  double first_frame_ms = 0;                     // from the page's start to the first frame on the canvas
  std::vector<double> busy_ms;                   // main-thread time of each animation frame that ran app frames
  double grab_ms = 0, step_ms = 0, show_ms = 0;  // the last frame's parts: camera picture, app frame, canvas
  std::deque<double> frame_times;                // when the last second's app frames ran (ms)
  double p95_busy_ms() const;
  double max_busy_ms() const;
  double fps() const;
};

class FrameLoop {
 public:
  FrameLoop(eng::World& world, GlRenderer* renderer);
  // Starts the browser's loop; returns at once.
  void start();
  // Runs `work` once, right after the first frame is on the canvas (slow set-up that the
  // first picture need not wait for).
  void after_first_frame(std::function<void()> work) { after_first_ = std::move(work); }
  // A press at canvas pixel (x, y) from its top-left, used before the next frame runs.
  void queue_press(float x, float y) { presses_.push_back({x, y}); }
  // The canvas pixel (from the top left) that shows screen point (x, y) (bottom-left origin).
  ScreenPoint canvas_point(float x, float y) const;
  const LoopFigures& figures() const { return figures_; }
  eng::World& world() { return world_; }

  // One animation frame of the browser at time `now_ms`.
  void tick(double now_ms);

 private:
  Size canvas_size() const;
  void press_queued();
  void show();

  eng::World& world_;
  GlRenderer* renderer_;
  std::vector<ScreenPoint> presses_;
  double due_ms_ = -1;
  bool stopped_ = false;
  std::function<void()> after_first_;
  LoopFigures figures_;
};

// The page's one loop (for the functions the page calls); null before start().
FrameLoop* frame_loop();

}  // namespace fa::web
