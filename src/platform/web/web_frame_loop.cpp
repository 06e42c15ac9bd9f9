/*
 * Runs the app at its own frame rate from the browser's animation callbacks and times each part of
 * a frame. A tick that is due takes in the camera picture, delivers the queued presses, steps the
 * world and then shows the screen, in that order, so that a step sees the newest input. Presses
 * and drawing share one fitted view between screen and canvas, which is worked out anew each time
 * because the canvas can change size.
 */
#include "platform/web/web_frame_loop.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <utility>

#include "engine/core/world.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/web/web_page.hpp"
#include "platform/window/control_press.hpp"

namespace fa::web {

namespace {

FrameLoop* g_loop = nullptr;
// After a stall (a hidden tab, a slow load) the loop carries on from now instead of
// running every missed frame.
constexpr double kMaxLagMs = 250;
constexpr size_t kBusyKept = 600;

void tick_loop(void* loop) { static_cast<FrameLoop*>(loop)->tick(emscripten_get_now()); }

Size screen_size(eng::World& world) { return {world.platform().screen().width(), world.platform().screen().height()}; }

}  // namespace

FrameLoop* frame_loop() { return g_loop; }

double LoopFigures::p95_busy_ms() const {
  if (busy_ms.empty()) return 0;
  std::vector<double> sorted = busy_ms;
  std::sort(sorted.begin(), sorted.end());
  // With 600 times kept this picks index 570 of the sorted copy; with 20 it picks index 19, the
  // largest.
  return sorted[std::min(sorted.size() - 1, size_t(double(sorted.size()) * 0.95))];
}

double LoopFigures::max_busy_ms() const {
  return busy_ms.empty() ? 0 : *std::max_element(busy_ms.begin(), busy_ms.end());
}

double LoopFigures::fps() const {
  if (frame_times.size() < 2) return 0;
  // The times bound one interval fewer than there are of them: 31 frame ends spread over 1000 ms
  // give 30 fps.
  return double(frame_times.size() - 1) * 1000.0 / (frame_times.back() - frame_times.front());
}

FrameLoop::FrameLoop(eng::World& world, GlRenderer* renderer) : world_(world), renderer_(renderer) {}

void FrameLoop::start() {
  g_loop = this;
  // A rate of 0 ties the ticks to the browser's animation frames, and false lets this call return
  // at once. The browser keeps the bare pointer, so the loop object must live as long as it ticks.
  emscripten_set_main_loop_arg(&tick_loop, this, 0, false);
}

Size FrameLoop::canvas_size() const {
  int width = 0, height = 0;
  emscripten_get_canvas_element_size(kCanvasSelector, &width, &height);
  return {width, height};
}

// Screen y counts up from the bottom and canvas y down from the top, hence the 1 − y: on a screen
// 200 high, y = 50 lands three quarters down the view.
ScreenPoint FrameLoop::canvas_point(float x, float y) const {
  Size screen = screen_size(world_);
  View view = fit_view(screen, canvas_size());
  if (screen.width <= 0 || screen.height <= 0) return {};
  return {view.x + x / float(screen.width) * float(view.width),
          view.y + (1 - y / float(screen.height)) * float(view.height)};
}

void FrameLoop::press_queued() {
  Size screen = screen_size(world_);
  View view = fit_view(screen, canvas_size());
  // A press outside the fitted view hits nothing, and is cleared with the others rather than kept
  // for a later frame.
  for (const ScreenPoint& p : presses_) {
    ScreenPoint on_screen;
    if (window_to_screen(int(p.x), int(p.y), view, screen, on_screen))
      press_control_at(world_, on_screen.x, on_screen.y);
  }
  presses_.clear();
}

void FrameLoop::tick(double now_ms) {
  if (stopped_) return;
  if (world_.platform().application().quit_requested()) {
    stopped_ = true;
    emscripten_cancel_main_loop();
    EM_ASM({
      if (Module.onQuit) Module.onQuit();
    });
    return;
  }
  const double frame_ms = world_.frame_time() * 1000.0;
  // A negative due time means that no frame has been scheduled yet.
  if (due_ms_ < 0 || now_ms - due_ms_ > kMaxLagMs) due_ms_ = now_ms;
  // The 1 ms of slack accepts a callback that comes a hair early: for a frame due at 33.3 ms, one
  // at 33.0 runs it instead of leaving it to the next callback.
  if (now_ms + 1.0 < due_ms_) return;  // not yet: the browser's frames come faster than the app's
  double start = emscripten_get_now();
  EM_ASM({
    if (Module.grabCameraPicture) Module.grabCameraPicture();
  });
  double grabbed = emscripten_get_now();
  press_queued();
  world_.step();
  double stepped = emscripten_get_now();
  // Counting on from the due time, not from now, keeps the average rate: with frames of 33.3 ms,
  // one due at 100 but run at 110 puts the next at 133.3, not 143.3.
  due_ms_ += frame_ms;
  ++figures_.frames;
  show();
  double shown = emscripten_get_now();
  // Its time is the main thread's too: counted in this frame's.
  if (after_first_) std::exchange(after_first_, nullptr)();
  double end = emscripten_get_now();
  figures_.grab_ms = grabbed - start, figures_.step_ms = stepped - grabbed, figures_.show_ms = shown - stepped;
  if (figures_.frames == 1) figures_.first_frame_ms = shown;
  if (figures_.busy_ms.size() >= kBusyKept) figures_.busy_ms.erase(figures_.busy_ms.begin());
  figures_.busy_ms.push_back(end - start);
  figures_.frame_times.push_back(end);
  while (figures_.frame_times.size() > 1 && end - figures_.frame_times.front() > 1000) figures_.frame_times.pop_front();
}

void FrameLoop::show() {
  // Without a renderer the world still steps and the figures are still kept; only the drawing is
  // left out.
  if (!renderer_) return;
  Size canvas = canvas_size();
  View view = fit_view(screen_size(world_), canvas);
  // The view is placed from the canvas's top left; GL counts rows from the bottom.
  renderer_->show_screen(view.x, canvas.height - view.y - view.height, view.width, view.height, canvas.width,
                         canvas.height);
}

}  // namespace fa::web
