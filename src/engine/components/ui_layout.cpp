/*
 * Works out where widgets lie on the screen and which of them is under a point. Rectangles are
 * built recursively from the root canvas down in canvas units, then multiplied by one scale taken
 * from that outermost canvas. The hit tests walk the loaded scenes' trees depth first, skip
 * inactive objects, and use the same rectangles, so layout and pointer agree. Nothing is cached:
 * each query computes its rectangles again from the current components and screen size.
 * Coordinates start at the bottom-left corner, with y growing upwards.
 */
#include "engine/components/ui_layout.hpp"

#include <algorithm>

#include "engine/components/ui.hpp"
#include "engine/core/world.hpp"

namespace eng {

// Gives the nearest canvas, beginning with the object itself, or null when there is none up to the
// root.
Canvas* canvas_of(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent())
    if (auto* c = o->find<Canvas>()) return c;
  return nullptr;
}

namespace {

// A canvas on no other canvas covers the screen; a nested one is laid out as a widget.
bool is_root_canvas(const SceneObject& o) { return o.find<Canvas>() && !(o.parent() && canvas_of(*o.parent())); }

// Keeps overwriting the result while climbing, so the outermost canvas wins, unlike in canvas_of.
const SceneObject* root_canvas_of(const SceneObject& object) {
  const SceneObject* root = nullptr;
  for (const SceneObject* o = &object; o; o = o->parent())
    if (o->find<Canvas>()) root = o;
  return root;
}

float scale_of(const Canvas& c, int sw, int sh) {
  // A missing reference size or an empty screen gives 1, which also keeps screen_rect from
  // dividing by zero.
  if (c.reference_size.x <= 0 || c.reference_size.y <= 0 || sw <= 0 || sh <= 0) return 1;
  float by_width = float(sw) / c.reference_size.x, by_height = float(sh) / c.reference_size.y;
  if (c.match == "width") return by_width;
  if (c.match == "height") return by_height;
  // The smaller factor keeps the whole layout visible: a 1000 by 500 reference on a 2000 by 1500
  // screen gives factors 2 and 3, and 2 is used.
  return std::min(by_width, by_height);
}

// How far a scroll view moves its content up: the part of the content below the view.
float scroll_offset(const SceneObject& o, const Rect& view) {
  const SceneObject* parent = o.parent();
  // Only the first child counts as the content; other children of a scroll view stay put.
  if (!parent || parent->child_count() == 0 || parent->children()[0] != &o) return 0;
  const auto* scroll = parent->find<ScrollView>();
  const auto* rt = o.find<RectTransform>();
  if (!scroll || !rt) return 0;
  // Content 500 high in a view 200 high at scroll 0.5 moves up by 150. Content that fits does not
  // move.
  return scroll->scroll() * std::max(0.0f, rt->size.y - view.height);
}

// The object's rectangle in its canvas's units, the canvas covering (0, 0, units).
std::optional<Rect> unit_rect(const SceneObject& object, Vec2 units) {
  if (is_root_canvas(object)) return Rect{0, 0, units.x, units.y};
  if (!object.parent()) return std::nullopt;
  auto parent = unit_rect(*object.parent(), units);
  if (!parent) return std::nullopt;
  const RectTransform* rt = object.find<RectTransform>();
  // An object without a RectTransform is transparent to layout: its children are placed in the
  // parent's rectangle.
  if (!rt) return parent;
  Vec3 pos = object.transform().local_position();
  pos.y += scroll_offset(object, *parent);
  float ax0 = parent->x + rt->anchor_min.x * parent->width, ay0 = parent->y + rt->anchor_min.y * parent->height;
  float ax1 = parent->x + rt->anchor_max.x * parent->width, ay1 = parent->y + rt->anchor_max.y * parent->height;
  // The size is added to the span between the anchors. With anchors 0 and 1 in a parent 400 wide,
  // a size of -20 gives 380; with equal anchors the size is the whole width.
  float w = (ax1 - ax0) + rt->size.x, h = (ay1 - ay0) + rt->size.y;
  // This is the pivot's position, from which the corner is then found. In the same example, with
  // pivot 0.5 and no offset, it lies at 200 from the parent's left, and the left edge at 200 - 190
  // = 10.
  float px = ax0 + (ax1 - ax0) * rt->pivot.x + pos.x, py = ay0 + (ay1 - ay0) * rt->pivot.y + pos.y;
  return Rect{px - rt->pivot.x * w, py - rt->pivot.y * h, w, h};
}

// Rectangles that do not overlap give a size of zero, never a negative one.
Rect intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

float canvas_scale(const SceneObject& object, int screen_width, int screen_height) {
  const SceneObject* root = root_canvas_of(object);
  return root ? scale_of(root->get<Canvas>(), screen_width, screen_height) : 1.0f;
}

std::optional<Rect> screen_rect(const SceneObject& object, int screen_width, int screen_height) {
  float s = canvas_scale(object, screen_width, screen_height);
  // The canvas's size in units is the screen's divided by the scale, so a 2000 by 1500 screen at
  // scale 2 is laid out as 1000 by 750 units.
  auto r = unit_rect(object, {float(screen_width) / s, float(screen_height) / s});
  if (!r) return std::nullopt;
  return Rect{r->x * s, r->y * s, r->width * s, r->height * s};
}

// Starts at the parent, so a scroll view is not clipped by itself. Nested views narrow the result;
// no value means that nothing clips the object.
std::optional<Rect> clip_rect(const SceneObject& object, int screen_width, int screen_height) {
  std::optional<Rect> clip;
  for (const SceneObject* o = object.parent(); o; o = o->parent())
    if (o->find<ScrollView>())
      if (auto r = screen_rect(*o, screen_width, screen_height)) clip = clip ? intersect(*clip, *r) : *r;
  return clip;
}

std::optional<Rect> dropdown_entry_rect(const SceneObject& dropdown, int index, int screen_width, int screen_height) {
  const auto* d = dropdown.find<Dropdown>();
  auto r = screen_rect(dropdown, screen_width, screen_height);
  if (!d || !r || index < 0 || index >= static_cast<int>(d->options().size())) return std::nullopt;
  float count = float(d->options().size());
  // The list opens downwards only if all of it fits above the screen's bottom. At y 100 and height
  // 30, three entries need 90, so entry 0 sits at 70; four need 120, so the list opens upwards and
  // entry 0 sits at 130.
  bool below = r->y - count * r->height >= 0;
  float y = below ? r->y - float(index + 1) * r->height : r->y + r->height + float(index) * r->height;
  return Rect{r->x, y, r->width, r->height};
}

int dropdown_entry_at(const SceneObject& dropdown, float x, float y, int screen_width, int screen_height) {
  const auto* d = dropdown.find<Dropdown>();
  if (!d) return -1;
  for (int i = 0; i < static_cast<int>(d->options().size()); ++i) {
    auto r = dropdown_entry_rect(dropdown, i, screen_width, screen_height);
    // The top edge is excluded, so a point on the border of two entries belongs to the upper one
    // alone.
    if (r && x >= r->x && x <= r->x + r->width && y >= r->y && y < r->y + r->height) return i;
  }
  return -1;
}

namespace {
// An inactive object hides its whole subtree, and the search stops at the first expanded dropdown.
SceneObject* find_open(const SceneObject& o) {
  if (!o.active()) return nullptr;
  if (auto* d = o.find<Dropdown>(); d && d->expanded) return const_cast<SceneObject*>(&o);
  for (const SceneObject* child : o.children())
    if (SceneObject* found = find_open(*child)) return found;
  return nullptr;
}
}  // namespace

SceneObject* open_dropdown(const World& world) {
  for (auto& scene : const_cast<World&>(world).scenes().loaded())
    for (const SceneObject* r : scene->roots)
      if (SceneObject* found = find_open(*r)) return found;
  return nullptr;
}

namespace {
bool is_control(const SceneObject& o) {
  // A Button decides alone: when it is not interactable, the object is no control, even if it also
  // has a Toggle.
  if (auto* b = o.find<Button>()) return b->interactable;
  return o.find<Toggle>() || o.find<Dropdown>();
}

bool inside(const Rect& r, float x, float y) {
  return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}

// Later matches overwrite earlier ones, so a child beats its parent and a later sibling beats an
// earlier one. A disabled canvas removes its whole subtree, and a point outside the enclosing
// scroll views does not count.
void hit(const SceneObject& o, float x, float y, int sw, int sh, SceneObject*& found) {
  if (!o.active()) return;
  if (auto* c = o.find<Canvas>(); c && !c->enabled) return;
  if (is_control(o))
    if (auto r = screen_rect(o, sw, sh); r && inside(*r, x, y)) {
      auto clip = clip_rect(o, sw, sh);
      if (!clip || inside(*clip, x, y)) found = const_cast<SceneObject*>(&o);
    }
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

namespace {
// The same walk for scroll views: an inner view under the point replaces the outer one.
void find_view(const SceneObject& o, float x, float y, int sw, int sh, SceneObject*& found) {
  if (!o.active()) return;
  if (auto* c = o.find<Canvas>(); c && !c->enabled) return;
  if (o.find<ScrollView>())
    if (auto r = screen_rect(o, sw, sh); r && inside(*r, x, y)) found = const_cast<SceneObject*>(&o);
  for (const SceneObject* child : o.children()) find_view(*child, x, y, sw, sh, found);
}
}  // namespace

SceneObject* scroll_view_at(const World& world, float x, float y) {
  auto& w = const_cast<World&>(world);
  int sw = w.platform().screen().width(), sh = w.platform().screen().height();
  SceneObject* found = nullptr;
  for (auto& scene : w.scenes().loaded())
    for (const SceneObject* r : scene->roots) find_view(*r, x, y, sw, sh, found);
  return found;
}

SceneObject* control_at(const World& world, float x, float y) {
  auto& w = const_cast<World&>(world);
  int sw = w.platform().screen().width(), sh = w.platform().screen().height();
  SceneObject* found = nullptr;
  for (auto& scene : w.scenes().loaded())
    for (const SceneObject* r : scene->roots) {
      if (!canvas_of(*r) && r->children().empty()) continue;
      // Each root gets its own result, so that sort orders are compared between roots and tree
      // order decides within one. On equal orders the later root wins, because of the >= below.
      SceneObject* in_root = nullptr;
      hit(*r, x, y, sw, sh, in_root);
      if (in_root && (!found || sort_order_of(*in_root) >= sort_order_of(*found))) found = in_root;
    }
  return found;
}

}  // namespace eng
