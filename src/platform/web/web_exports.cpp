// What the page (and the browser tests) may ask of the app, as C functions: the app's
// figures, an object's state as a session script's dump shows it, where a widget is on the
// canvas, and a press on the canvas. Each answer is a JSON text valid until the next call.
#include <emscripten/emscripten.h>

#include <string>

#include "engine/components/ui_layout.hpp"
#include "engine/core/world.hpp"
#include "platform/tracker/target_status.hpp"
#include "platform/web/web_frame_loop.hpp"
#include "platform/web/web_tracker.hpp"
#include "runner/dump.hpp"
#include "scene_loader/object_lookup.hpp"

namespace {

using fa::Dump;

std::string g_answer;

// The text has to outlive the call, since the page reads it through the bare pointer; the next
// answer overwrites it.
const char* answer(const Dump& d) {
  g_answer = d.dump();
  return g_answer.c_str();
}

// Gives null in place of the figures when the world runs with another kind of tracker, so the rest
// of the status can still be reported.
Dump tracker_figures(eng::World& world) {
  auto* tracker = dynamic_cast<fa::web::WebTracker*>(&world.platform().tracker());
  if (!tracker) return nullptr;
  const auto& f = tracker->figures();
  Dump targets = Dump::array();
  for (const auto& t : f.last.targets) {
    Dump corners = Dump::array();
    for (const auto& c : t.corners) corners.push_back({c.x, c.y});
    targets.push_back(
        {{"name", t.name}, {"status", std::string(fa::tracker::status_name(t.status))}, {"corners", corners}});
  }
  return {{"pictures", f.pictures},
          {"last_ms", f.last_ms},
          {"last_delay_ms", f.last_delay_ms},
          {"loaded", f.loaded},
          {"warm_up_ms", f.warm_up_ms},
          {"database_ms", f.database_ms},
          {"database_cached", f.database_from_cache},
          {"first_picture_ms", f.first_picture_ms},
          {"first_search_ms", f.first_search_ms},
          {"first_found_ms", f.first_found_ms},
          {"first_found", f.first_found},
          {"targets", targets}};
}

}  // namespace

extern "C" {

// The figures cover different spans: `fps` about the last second, the busy times the last frames
// kept by the loop, and `last_frame_ms` one frame alone. Before the loop has started the answer is
// a constant "null", which leaves the previous answer's text untouched.
EMSCRIPTEN_KEEPALIVE const char* fa_status() {
  auto* loop = fa::web::frame_loop();
  if (!loop) return "null";
  eng::World& world = loop->world();
  Dump scenes = Dump::array();
  for (auto& s : world.scenes().loaded()) scenes.push_back(s->name);
  const auto& f = loop->figures();
  return answer({{"frames", f.frames},
                 {"first_frame_ms", f.first_frame_ms},
                 {"fps", f.fps()},
                 {"busy_p95_ms", f.p95_busy_ms()},
                 {"busy_max_ms", f.max_busy_ms()},
                 {"last_frame_ms", {{"camera", f.grab_ms}, {"app", f.step_ms}, {"canvas", f.show_ms}}},
                 {"scenes", scenes},
                 {"tracker", tracker_figures(world)}});
}

// Answers "null" both before the loop has started and when no loaded object matches the path, so
// the page cannot tell the two apart.
EMSCRIPTEN_KEEPALIVE const char* fa_dump(const char* path) {
  auto* loop = fa::web::frame_loop();
  if (!loop) return "null";
  eng::SceneObject* o = fa::find_loaded(loop->world(), path);
  return o ? answer(fa::object_dump(*o)) : "null";
}

// Finds the middle of the widget's rectangle in screen pixels, then has the loop map it to the
// canvas, where y runs down from the top. A rectangle at x 100, 50 wide, is located at screen x
// 125 before that mapping. The point comes in the coordinates fa_press() takes, so a test can
// locate a widget and press it.
EMSCRIPTEN_KEEPALIVE const char* fa_locate(const char* path) {
  auto* loop = fa::web::frame_loop();
  if (!loop) return "null";
  eng::World& world = loop->world();
  eng::SceneObject* o = fa::find_loaded(world, path);
  if (!o) return "null";
  auto rect = eng::screen_rect(*o, world.platform().screen().width(), world.platform().screen().height());
  if (!rect) return "null";
  // The rectangle and this mapping both use the screen's present size, so the point goes stale
  // when the canvas or the layout changes.
  fa::ScreenPoint p = loop->canvas_point(rect->x + rect->width / 2, rect->y + rect->height / 2);
  return answer({{"x", p.x}, {"y", p.y}});
}

// The press is only queued: it takes effect in the next frame that runs, just before the world
// steps, so its outcome shows in a dump made after that frame. Without a loop it is dropped.
EMSCRIPTEN_KEEPALIVE void fa_press(float x, float y) {
  if (auto* loop = fa::web::frame_loop()) loop->queue_press(x, y);
}

}  // extern "C"
