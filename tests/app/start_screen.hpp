#pragma once
// A small start screen built in code, laid out as the real one: the panel with `start`
// (child 0 holding the menu groups), the progress-bar group with its fill image, and the
// `example` loader; the main scene "fascicolo4a" counts how often it is built.
#include <string>

#include "app/example.hpp"
#include "app/start.hpp"
#include "engine/components/ui.hpp"
#include "engine/core/world.hpp"

namespace test {

struct StartScreen {
  explicit StartScreen(double frame_time = 0.5, bool with_main_scene = true)
      : world(eng::WorldOptions{.frame_time = frame_time}) {
    world.scenes().add_scene("splash_screen_4a", [this](eng::World& w, eng::Scene&) { build(w); });
    if (with_main_scene)
      world.scenes().add_scene("fascicolo4a", [this](eng::World& w, eng::Scene&) {
        ++main_builds;
        w.create_object("canvas_totale");
      });
    world.scenes().set_async_duration(10);
  }
  // Opens the start scene and runs its first frame, at time 0.
  void open() {
    world.scenes().load("splash_screen_4a");
    world.step();
  }

  void build(eng::World& w) {
    eng::SceneObject& canvas = w.create_object("Canvas");
    canvas.add<eng::Canvas>();
    eng::SceneObject& panel = w.create_object("Panel", &canvas);
    panel.add<fa::start>();
    eng::SceneObject& groups = w.create_object("Groups", &panel);
    w.create_object("Background", &groups);
    w.create_object("Title", &groups).set_active(false);
    w.create_object("Buttons", &groups).set_active(false);
    eng::SceneObject& bar = w.create_object("Loading_bar", &canvas);
    bar.set_active(false);
    eng::SceneObject& fill = w.create_object("Fill", &bar);
    fill.add<eng::Image>().set_fill_amount(initial_fill);
    eng::SceneObject& loader = w.create_object("Loader", &canvas);
    fa::example& e = loader.add<fa::example>();
    if (bar_set) e.Loading_bar = &bar;
  }

  fa::example& loader() { return world.find("Loader")->get<fa::example>(); }
  eng::SceneObject& bar() { return *world.objects_named("Loading_bar").front(); }
  float fill() { return world.objects_named("Fill").front()->get<eng::Image>().fill_amount(); }
  bool on_start_screen() { return world.scenes().active_scene()->name == "splash_screen_4a"; }

  float initial_fill = 0.05f;
  bool bar_set = true;
  int main_builds = 0;
  eng::World world;
};

}  // namespace test
