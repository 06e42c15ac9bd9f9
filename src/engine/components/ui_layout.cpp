#include "engine/components/ui_layout.hpp"

#include "engine/components/ui.hpp"
#include "engine/core/world.hpp"

namespace eng {

Canvas* canvas_of(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent())
    if (auto* c = o->find<Canvas>()) return c;
  return nullptr;
}

std::optional<Rect> screen_rect(const SceneObject& object, int screen_width, int screen_height) {
  if (object.find<Canvas>() && !(object.parent() && canvas_of(*object.parent())))
    return Rect{0, 0, float(screen_width), float(screen_height)};
  if (!object.parent()) return std::nullopt;
  auto parent = screen_rect(*object.parent(), screen_width, screen_height);
  if (!parent) return std::nullopt;
  const RectTransform* rt = object.find<RectTransform>();
  if (!rt) return parent;
  Vec3 pos = object.transform().local_position();
  float ax0 = parent->x + rt->anchor_min.x * parent->width, ay0 = parent->y + rt->anchor_min.y * parent->height;
  float ax1 = parent->x + rt->anchor_max.x * parent->width, ay1 = parent->y + rt->anchor_max.y * parent->height;
  float w = (ax1 - ax0) + rt->size.x, h = (ay1 - ay0) + rt->size.y;
  float px = ax0 + (ax1 - ax0) * rt->pivot.x + pos.x, py = ay0 + (ay1 - ay0) * rt->pivot.y + pos.y;
  return Rect{px - rt->pivot.x * w, py - rt->pivot.y * h, w, h};
}

namespace {
bool is_control(const SceneObject& o) {
  if (auto* b = o.find<Button>()) return b->interactable;
  return o.find<Toggle>() || o.find<Dropdown>();
}

void hit(const SceneObject& o, float x, float y, int sw, int sh, SceneObject*& found) {
  if (!o.active()) return;
  if (auto* c = o.find<Canvas>(); c && !c->enabled) return;
  if (is_control(o))
    if (auto r = screen_rect(o, sw, sh))
      if (x >= r->x && x <= r->x + r->width && y >= r->y && y <= r->y + r->height) found = const_cast<SceneObject*>(&o);
  for (const SceneObject* child : o.children()) hit(*child, x, y, sw, sh, found);
}

// Canvases are drawn in their sort order, so the outermost canvas's order decides which
// of two overlapping controls is in front.
int sort_order_of(const SceneObject& o) {
  int order = 0;
  for (const SceneObject* p = &o; p; p = p->parent())
    if (auto* c = p->find<Canvas>()) order = c->sort_order;
  return order;
}
}  // namespace

SceneObject* control_at(const World& world, float x, float y) {
  auto& w = const_cast<World&>(world);
  int sw = w.platform().screen().width(), sh = w.platform().screen().height();
  SceneObject* found = nullptr;
  for (auto& scene : w.scenes().loaded())
    for (const SceneObject* r : scene->roots) {
      if (!canvas_of(*r) && r->children().empty()) continue;
      SceneObject* in_root = nullptr;
      hit(*r, x, y, sw, sh, in_root);
      if (in_root && (!found || sort_order_of(*in_root) >= sort_order_of(*found))) found = in_root;
    }
  return found;
}

}  // namespace eng
