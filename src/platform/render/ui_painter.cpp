/*
 * Turns canvases and GUI items into quads and triangles appended to a UiDraws list. Both entry
 * points set up a Painter, append through its fill, ring and text, and seal the list last, so the
 * list must already be restarted at the framebuffer's size, which the layout reads from it.
 * Canvases are gathered, sorted and painted one after another, each parent before its children.
 * Dropdowns found open on the way are queued in the Painter and painted once their canvas's tree
 * is done.
 */
#include "platform/render/ui_painter.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/components/texture.hpp"
#include "engine/components/ui.hpp"
#include "engine/components/ui_layout.hpp"
#include "platform/render/text_layout.hpp"

namespace fa {

namespace {

using eng::Color;
using eng::Rect;

struct Painter {
  DrawKit& kit;
  UiDraws& out;
  int width, height;
  float scale = 1;  // screen pixels per unit of the canvas being painted
  std::vector<const eng::SceneObject*> open_lists;

  // Corners run anticlockwise from the bottom left, and texture 0 is replaced by the kit's white
  // one, so plain colours take the same path.
  void fill(Rect r, Color c, GLuint texture, eng::Vec2 uv0 = {0, 0}, eng::Vec2 uv1 = {1, 1}) {
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    out.quad({eng::Vec3(r.x, r.y, 0), eng::Vec3(r.x + r.width, r.y, 0), eng::Vec3(r.x + r.width, r.y + r.height, 0),
              eng::Vec3(r.x, r.y + r.height, 0)},
             uv0, uv1, c, texture ? texture : kit.textures.white());
  }

  // A ring round the rectangle's centre, drawn clockwise from the top for `fill` of a turn.
  void ring(Rect r, float fill, Color c) {
    if (fill <= 0 || c.a <= 0) return;
    // A full turn takes 48 segments, half a turn 24, and a sliver of 0.01 still gets one.
    const int steps = std::max(1, int(std::ceil(fill * 48)));
    float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    float outer = std::min(r.width, r.height) / 2, inner = outer * 0.6f;
    std::vector<SpriteVertex> v;
    auto at = [&](float radius, float turn) {
      // Sine for x and cosine for y put turn 0 at the top and a quarter turn at the right.
      float a = turn * 2 * 3.14159265f;
      return SpriteVertex{eng::Vec3(cx + radius * std::sin(a), cy + radius * std::cos(a), 0), {0.5f, 0.5f}, c};
    };
    for (int i = 0; i < steps; ++i) {
      float t0 = fill * float(i) / float(steps), t1 = fill * float(i + 1) / float(steps);
      SpriteVertex a = at(inner, t0), b = at(outer, t0), d = at(outer, t1), e = at(inner, t1);
      v.insert(v.end(), {a, b, d, a, d, e});
    }
    out.triangles(v, kit.textures.white());
  }

  // `r` has the screen's bottom-left origin; the text box's y grows downwards from its top.
  void text(Rect r, const std::string& s, float size, Color c, const std::string& alignment, bool wrap) {
    if (s.empty() || c.a <= 0) return;
    TextStyle style;
    style.size = std::max(1.0f, size);
    style.color = c;
    style.alignment = alignment;
    style.box_width = r.width, style.box_height = r.height;
    style.wrap_width = wrap ? r.width : 0;
    TextBlock block = layout_text(kit.font, s, style);
    // With r.y 100 and height 50 the top is 150, so a glyph from y0 5 to y1 20 fills 130 to 145;
    // its bottom edge takes v1.
    float top = r.y + r.height;
    for (const PlacedGlyph& g : block.glyphs)
      fill({r.x + g.x0, top - g.y1, g.x1 - g.x0, g.y1 - g.y0}, g.color, kit.font.texture(), {g.u0, g.v1}, {g.u1, g.v0});
  }
};

// What an aspect-ratio fitter makes of the rectangle the layout gives.
Rect fitted(const eng::SceneObject& o, Rect r, int width, int height) {
  const auto* f = o.find<eng::AspectRatioFitter>();
  if (!f || f->aspect_ratio <= 0) return r;
  Rect parent{0, 0, float(width), float(height)};
  if (o.parent())
    if (auto p = eng::screen_rect(*o.parent(), width, height)) parent = *p;
  float a = f->aspect_ratio;
  Rect out = r;
  if (f->mode == "width_controls_height")
    out.height = r.width / a;
  else if (f->mode == "height_controls_width")
    out.width = r.height * a;
  else if (f->mode == "fit_in_parent" || f->mode == "envelope_parent") {
    // A 200x100 parent with ratio 1 is wider: fitting takes its height and gives 100x100,
    // enveloping takes its width and gives 200x200, overhanging 50 above and below.
    bool wider = parent.width / parent.height > a;
    bool by_height = f->mode == "fit_in_parent" ? wider : !wider;
    out.width = by_height ? parent.height * a : parent.width;
    out.height = by_height ? parent.height : parent.width / a;
    out.x = parent.x + (parent.width - out.width) / 2;
    out.y = parent.y + (parent.height - out.height) / 2;
    return out;
  }
  out.x = r.x + (r.width - out.width) / 2, out.y = r.y + (r.height - out.height) / 2;
  return out;
}

// The checks run in drawing order: a later widget on the same object covers an earlier one, so
// text stays on top.
void paint_widgets(Painter& p, const eng::SceneObject& o, Rect r) {
  if (auto* img = o.find<eng::Image>()) {
    GLuint tex = p.kit.textures.texture(img->sprite);
    // The texture coordinates are cut with the rectangle, so a partly filled sprite is cropped,
    // not squeezed: a horizontal fill of 0.25 on a width of 200 draws 50 pixels, with u from 0 to
    // 0.25.
    float fill = img->filled ? img->fill_amount() : 1.0f;
    if (img->filled && img->fill_method == "radial")
      p.ring(r, fill, img->color);
    else if (img->filled && img->fill_method == "vertical")
      p.fill({r.x, r.y, r.width, r.height * fill}, img->color, tex, {0, 0}, {1, fill});
    else
      p.fill({r.x, r.y, r.width * fill, r.height}, img->color, tex, {0, 0}, {fill, 1});
  }
  if (auto* raw = o.find<eng::RawImage>()) {
    GLuint tex = p.kit.textures.texture(raw->texture);
    p.fill(r, raw->color, tex);
  }
  if (auto* t = o.find<eng::Toggle>()) {
    // A check box in the top-right corner: filled while on.
    float s = std::min(r.width, r.height) * 0.28f;
    // The corner sits 1.2 sides in, which leaves a margin of 0.2: in a 100x100 rectangle the box
    // is 28 wide and 5.6 from both edges.
    Rect box{r.x + r.width - s * 1.2f, r.y + r.height - s * 1.2f, s, s};
    p.fill(box, {1, 1, 1, 0.9f}, 0);
    if (t->is_on()) p.fill({box.x + s * 0.2f, box.y + s * 0.2f, s * 0.6f, s * 0.6f}, {0.15f, 0.65f, 0.3f, 1}, 0);
  }
  if (auto* d = o.find<eng::Dropdown>()) {
    float s = r.height * 0.3f;
    p.text({r.x + r.width - s * 2.2f, r.y, s * 2, r.height}, d->expanded ? "\u25B2" : "\u25BC", s,
           {0.2f, 0.2f, 0.2f, 1}, "middle_center", false);
    // Only queued here, as siblings painted later would cover it.
    if (d->expanded) p.open_lists.push_back(&o);
  }
  if (auto* b = o.find<eng::Button>(); b && !b->interactable) p.fill(r, {0.5f, 0.5f, 0.5f, 0.45f}, 0);
  if (auto* text = o.find<eng::Text>())
    p.text(r, text->text(), text->font_size * p.scale, text->color, text->alignment, true);
}

// An open list is drawn over everything else on its canvas, one entry a row, the chosen
// one marked.
void paint_open_list(Painter& p, const eng::SceneObject& o) {
  const auto& d = o.get<eng::Dropdown>();
  float size = 30 * p.scale;
  if (auto* caption = d.caption().get()) size = caption->font_size * p.scale;
  for (int i = 0; i < static_cast<int>(d.options().size()); ++i) {
    auto r = eng::dropdown_entry_rect(o, i, p.width, p.height);
    if (!r) continue;
    bool chosen = i == d.value();
    p.fill(*r, chosen ? Color{0.12f, 0.6f, 1, 1} : Color{1, 1, 1, 1}, 0);
    p.fill({r->x, r->y, r->width, std::max(1.0f, p.scale)}, {0.7f, 0.7f, 0.7f, 1}, 0);
    Color ink = chosen ? Color::white() : Color{0.1f, 0.1f, 0.1f, 1};
    p.text({r->x + size * 0.5f, r->y, r->width - size, r->height}, d.options()[long(i)], size, ink, "middle_left",
           false);
  }
}

// Pixels outside a scroll view's rectangle are not drawn.
class Clip {
 public:
  Clip(Painter& p, Rect r) : p_(p) { p_.out.push_clip(r); }
  ~Clip() { p_.out.pop_clip(); }
  // A copy would pop the same clip twice.
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

 private:
  Painter& p_;
};

void paint_tree(Painter& p, const eng::SceneObject& o) {
  if (!o.active()) return;
  if (auto* c = o.find<eng::Canvas>(); c && !c->enabled) return;
  // Without a rectangle the object paints nothing, but its children are still visited.
  auto r = eng::screen_rect(o, p.width, p.height);
  if (r) paint_widgets(p, o, fitted(o, *r, p.width, p.height));
  // Set after the object's own widgets, so it limits the children only, and held until they are
  // all painted.
  std::optional<Clip> clip;
  if (r && o.find<eng::ScrollView>()) clip.emplace(p, *r);
  for (const eng::SceneObject* child : o.children()) paint_tree(p, *child);
}

void find_canvases(const eng::SceneObject& o, std::vector<const eng::SceneObject*>& out) {
  if (!o.active()) return;
  if (o.find<eng::Canvas>()) {
    out.push_back(&o);
    return;  // nested canvases are drawn with their parent canvas
  }
  for (const eng::SceneObject* child : o.children()) find_canvases(*child, out);
}

}  // namespace

void record_canvases(DrawKit& kit, eng::World& world, UiDraws& out) {
  std::vector<const eng::SceneObject*> canvases;
  for (const auto& scene : world.scenes().loaded())
    for (const eng::SceneObject* root : scene->roots) find_canvases(*root, canvases);
  // Stable, so canvases of equal order keep the scene order they were gathered in; the last one
  // painted ends on top.
  std::stable_sort(canvases.begin(), canvases.end(), [](auto* a, auto* b) {
    return a->template get<eng::Canvas>().sort_order < b->template get<eng::Canvas>().sort_order;
  });
  Painter p{kit, out, out.width(), out.height(), 1, {}};
  for (const eng::SceneObject* c : canvases) {
    p.scale = eng::canvas_scale(*c, p.width, p.height);
    p.open_lists.clear();
    paint_tree(p, *c);
    // Every clip of the tree has been popped by now, so a list may reach outside the scroll view
    // that holds its dropdown.
    for (const eng::SceneObject* list : p.open_lists) paint_open_list(p, *list);
  }
  out.seal(kit);
}

void record_gui_items(DrawKit& kit, const std::vector<eng::GuiItem>& items, UiDraws& out) {
  Painter p{kit, out, out.width(), out.height(), 1, {}};
  const int height = out.height();
  for (const eng::GuiItem& item : items) {
    // GUI rectangles have their origin at the top-left corner.
    Rect r{item.rect.x, float(height) - item.rect.y - item.rect.height, item.rect.width, item.rect.height};
    if (item.kind == eng::GuiItem::Kind::texture) {
      // Tested here because fill would turn texture 0 into a solid white rectangle.
      if (GLuint tex = p.kit.textures.texture(item.texture)) p.fill(r, Color::white(), tex);
    } else {
      // A height of 30 gives 21; below about 17 the size stays 12, and from 40 up it stays 28.
      float size = std::clamp(r.height * 0.7f, 12.0f, 28.0f);
      // The shadow, two pixels right and down, goes first so the white text covers it.
      p.text({r.x + 2, r.y - 2, r.width, r.height}, item.text, size, {0, 0, 0, 0.6f}, "upper_left", true);
      p.text(r, item.text, size, Color::white(), "upper_left", true);
    }
  }
  out.seal(kit);
}

}  // namespace fa
