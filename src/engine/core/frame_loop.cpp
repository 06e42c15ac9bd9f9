/*
 * Advances a world by one frame as a fixed sequence of passes: hooks run, components advance,
 * cameras draw, and the GUI is recorded and then painted. The passes walk flat lists that
 * rebuild_lists() gathers from the scene trees, and structure_dirty_ tells step() when to gather
 * them again. An entry can die or go inactive after it was listed, so each walk checks for that
 * before it calls anything.
 */
#include <algorithm>
#include <utility>

#include "engine/components/camera.hpp"
#include "engine/core/world.hpp"

namespace eng {

void World::step() {
  flush_destroyed();
  // The first step leaves the clock alone. With a frame_time_ of 0.02, the third step runs 0.04
  // after the starting time.
  if (frame_ > 0) {
    time_ += frame_time_;
    platform_.audio().advance_clock(frame_time_);
  }
  ++frame_;
  scenes_.poll();
  platform_.tracker().begin_frame(*this);
  platform_.cameras().update_feeds(*this);

  if (structure_dirty_) rebuild_lists();
  run_start_ups();
  // run_start_ups() marks the lists dirty, so this second rebuild lets behaviours that have just
  // started get their per-frame hook in the same frame.
  if (structure_dirty_) rebuild_lists();
  run_pass(&Lists::per_frame, &Behaviour::per_frame, "per-frame hook");
  sequences_.resume_due(SequenceScheduler::Point::after_per_frame);
  advance_components();
  if (structure_dirty_) rebuild_lists();
  run_pass(&Lists::late_per_frame, &Behaviour::late_per_frame, "late per-frame hook");
  draw_cameras();
  // Clearing has to come before the GUI hooks, which record the items draw_gui() reads below;
  // otherwise the previous frame's items would pile up.
  gui_.begin_pass();
  if (structure_dirty_) rebuild_lists();
  run_pass(&Lists::gui_pass, &Behaviour::gui_pass, "GUI pass");
  platform_.renderer().draw_gui(*this, gui_.items());
  sequences_.resume_due(SequenceScheduler::Point::end_of_frame);
  platform_.renderer().end_frame(*this);
  platform_.audio().end_frame(*this);
  if (frame_listener_) frame_listener_();
  flush_destroyed();
}

// The hook lists hold started behaviours of active objects in scene order; they are
// rebuilt only after the tree or an activity changed, never while a pass walks them.
void World::rebuild_lists() {
  Lists fresh;
  fresh.start_up.reserve(lists_.start_up.capacity());
  fresh.per_frame.reserve(lists_.per_frame.capacity());
  for (auto& scene : scenes_.loaded())
    for (SceneObject* r : scene->roots) collect(*r, fresh);
  lists_ = std::move(fresh);
  structure_dirty_ = false;
}

void World::collect(SceneObject& o, Lists& l) {
  // Returning here also leaves out the whole subtree below an inactive object.
  if (!o.active()) return;
  for (auto& c : o.components()) {
    if (c->kind().simulated) l.simulated.push_back(c.get());
    if (auto* cam = dynamic_cast<Camera*>(c.get())) l.cameras.push_back(cam);
    if (!c->kind().is_behaviour) continue;
    auto* b = static_cast<Behaviour*>(c.get());
    unsigned h = b->kind().hooks;
    // Until it has started, a behaviour is kept out of the hook lists, so no pass can reach it
    // before its start-up.
    if (!b->started_) {
      l.start_up.push_back(b);
      continue;
    }
    if (h & kHookPerFrame) l.per_frame.push_back(b);
    if (h & kHookLatePerFrame) l.late_per_frame.push_back(b);
    if (h & kHookAfterCameraDraw) l.after_camera_draw.push_back(b);
    if (h & kHookGuiPass) l.gui_pass.push_back(b);
  }
  for (SceneObject* child : o.children()) collect(*child, l);
}

void World::run_start_ups() {
  if (lists_.start_up.empty()) return;
  auto pending = std::move(lists_.start_up);
  lists_.start_up.clear();
  for (Behaviour* b : pending) {
    // A behaviour skipped because it is inactive keeps started_ false, so a rebuild after it
    // becomes active lists it again.
    if (!b->alive() || !b->object().active() || b->started_) continue;
    // Set before the call, so a start-up hook that fails is not tried again.
    b->started_ = true;
    if (b->kind().hooks & kHookStartUp) guarded(b, "start-up hook", [b] { b->start_up(); });
  }
  structure_dirty_ = true;
}

void World::run_pass(std::vector<Behaviour*> Lists::*list, void (Behaviour::*hook)(), std::string_view name) {
  const auto& l = lists_.*list;
  for (size_t i = 0; i < l.size(); ++i) {
    Behaviour* b = l[i];
    if (!b->alive() || !b->object().active()) continue;
    guarded(b, name, [b, hook] { (b->*hook)(); });
  }
}

void World::advance_components() {
  for (Component* c : lists_.simulated)
    if (c->alive() && c->object().active()) c->advance(frame_time_);
}

void World::draw_cameras() {
  RenderBackend& r = platform_.renderer();
  r.begin_frame(*this);
  // Depths may change between frames: order a copy each frame (stable, so cameras of equal
  // depth keep scene order). The copy's storage is reused, so steady frames allocate nothing.
  std::vector<Camera*>& cameras = camera_order_;
  cameras.assign(lists_.cameras.begin(), lists_.cameras.end());
  // Insertion sort by strict comparison: depths 1, 0, 0 become 0, 0, 1 without the two zeros
  // changing places.
  for (size_t i = 1; i < cameras.size(); ++i)
    for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j) std::swap(cameras[j], cameras[j - 1]);
  for (Camera* cam : cameras) {
    if (!cam->alive() || !cam->object().active() || !cam->enabled) continue;
    r.draw_camera(*this, *cam);
    // Set only around the hooks, so that they can tell which camera was just drawn.
    current_camera_ = cam;
    run_pass(&Lists::after_camera_draw, &Behaviour::after_camera_draw, "after-camera-draw hook");
    current_camera_ = nullptr;
  }
}

}  // namespace eng
