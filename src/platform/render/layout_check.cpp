/*
 * Checks a laid-out UI for faults and reports each as a line of text. The texts are placed once,
 * as ink rectangles cut by their scroll views, and that list serves both the text checks and the
 * clearance check. Controls are gathered by a separate walk that skips the same inactive objects
 * and disabled canvases. Rectangles are in pixels with y growing upwards, and comparisons allow
 * the half pixel of slack.
 */
#include "platform/render/layout_check.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/components/ui.hpp"
#include "engine/components/ui_layout.hpp"
#include "engine/core/world.hpp"
#include "platform/render/text_layout.hpp"

namespace fa {

namespace {

using eng::Rect;

// Half a pixel of slack for rounding in the layout and the glyph metrics.
constexpr float kSlack = 0.5f;

struct Screen {
  int width, height;
};

Screen screen_of(eng::World& world) { return {world.platform().screen().width(), world.platform().screen().height()}; }

// The slack applies on each side: an inner box may stick out by up to 0.5 pixel and still count as
// inside.
bool contains(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

float overlap_area(const Rect& a, const Rect& b) {
  float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > kSlack && h > kSlack ? w * h : 0;
}

// Boxes that do not meet give a zero width or height, never a negative one; callers use that to
// tell that nothing is left to see.
Rect intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The share of the free space that goes before the text, counted from the left or from the top.
// "upper_right" gives 1 across and 0 down; a word that is not found means centred, 0.5.
float align(const std::string& alignment, bool horizontal) {
  auto has = [&](const char* part) { return alignment.find(part) != std::string::npos; };
  if (horizontal) return has("left") ? 0.0f : has("right") ? 1.0f : 0.5f;
  return has("upper") || has("top") ? 0.0f : has("lower") || has("bottom") ? 1.0f : 0.5f;
}

// The lines' box as the painter places it in the widget.
Rect ink_of(FontAtlas& font, const eng::Text& t, Rect r, float scale) {
  TextStyle style;
  style.size = std::max(1.0f, t.font_size * scale);
  style.alignment = t.alignment;
  style.box_width = r.width, style.box_height = r.height;
  style.wrap_width = r.width;
  TextBlock block = layout_text(font, t.text(), style);
  // With a widget at x 100, 200 wide, and a block 80 wide, right alignment gives 100 + 120 * 1 =
  // 220. A block larger than its widget makes the free space negative, so centred text sticks out
  // on both sides.
  float x = r.x + (r.width - block.width) * align(t.alignment, true);
  float top = r.y + r.height - (r.height - block.height) * align(t.alignment, false);
  return {x, top - block.height, block.width, block.height};
}

// Parents come before their children. An inactive object or a disabled canvas ends the walk for
// everything under it.
void collect(const eng::SceneObject& o, eng::World& world, FontAtlas& font, Screen s, std::vector<PlacedText>& out) {
  if (!o.active()) return;
  if (auto* c = o.find<eng::Canvas>(); c && !c->enabled) return;
  if (auto* t = o.find<eng::Text>(); t && !t->text().empty() && t->color.a > 0)
    if (auto r = eng::screen_rect(o, s.width, s.height)) {
      PlacedText p{&o, *r, ink_of(font, *t, *r, eng::canvas_scale(o, s.width, s.height))};
      if (auto clip = eng::clip_rect(o, s.width, s.height)) {
        // This must be noted before the ink is cut, because the cut ink would lie inside the clip
        // and the loss could no longer be seen.
        p.clipped = !contains(*clip, p.ink);
        p.ink = intersect(p.ink, *clip);
      }
      // Text scrolled wholly out of view has no ink left and takes no part in the checks.
      if (p.ink.width > 0 && p.ink.height > 0) out.push_back(p);
    }
  for (const eng::SceneObject* child : o.children()) collect(*child, world, font, s, out);
}

// When there is a button, its interactable flag alone decides, even if the object also has a
// toggle or a dropdown.
bool is_control(const eng::SceneObject& o) {
  if (auto* b = o.find<eng::Button>()) return b->interactable;
  return o.find<eng::Toggle>() || o.find<eng::Dropdown>();
}

void controls(const eng::SceneObject& o, std::vector<const eng::SceneObject*>& out) {
  if (!o.active()) return;
  if (auto* c = o.find<eng::Canvas>(); c && !c->enabled) return;
  if (is_control(o)) out.push_back(&o);
  for (const eng::SceneObject* child : o.children()) controls(*child, out);
}

template <class Visit>
void each_root(eng::World& world, Visit visit) {
  for (auto& scene : world.scenes().loaded())
    for (const eng::SceneObject* root : scene->roots) visit(*root);
}

std::string rect_text(const Rect& r) {
  std::ostringstream s;
  s << "[" << std::lround(r.x) << ", " << std::lround(r.y) << ", " << std::lround(r.width) << ", "
    << std::lround(r.height) << "]";
  return s.str();
}

// Each sRGB channel is made linear before weighting; the weights add up to 1, so white gives 1 and
// black 0.
float luminance(eng::Color c) {
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

// The colour a text is drawn on when an opaque image lies under it: its own, or that of
// the nearest ancestor with an image; none when the 3D view shows through.
std::optional<eng::Color> backdrop(const eng::SceneObject& o) {
  // An image with a sprite is passed over, as its colour does not tell what is seen. The first
  // image without one settles the answer: if its alpha is under 0.85 there is no backdrop, even
  // when an opaque image lies further up.
  for (const eng::SceneObject* p = &o; p; p = p->parent())
    if (auto* img = p->find<eng::Image>(); img && !img->sprite)
      return img->color.a >= 0.85f ? std::optional(img->color) : std::nullopt;
  return std::nullopt;
}

// An object counts as below itself, so a text on the control's own object is taken as its label.
bool is_below(const eng::SceneObject& o, const eng::SceneObject& ancestor) {
  for (const eng::SceneObject* p = &o; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

// A control's rectangle as the finger finds it: clipped by its scroll views.
std::optional<Rect> shown_rect(const eng::SceneObject& c, Screen s) {
  auto r = eng::screen_rect(c, s.width, s.height);
  if (!r) return std::nullopt;
  if (auto clip = eng::clip_rect(c, s.width, s.height)) *r = intersect(*r, *clip);
  if (r->width <= 0 || r->height <= 0) return std::nullopt;
  return r;
}

std::vector<const eng::SceneObject*> all_controls(eng::World& world) {
  std::vector<const eng::SceneObject*> all;
  each_root(world, [&](const eng::SceneObject& r) { controls(r, all); });
  return all;
}

// Two controls side by side may touch, never overlap; nor may a text lie on a control
// other than the one it labels.
void check_clearance(eng::World& world, const std::vector<PlacedText>& texts, Screen s,
                     std::vector<std::string>& problems) {
  auto all = all_controls(world);
  for (size_t i = 0; i < all.size(); ++i) {
    auto a = shown_rect(*all[i], s);
    if (!a) continue;
    // Starting after i reports each pair once and never compares a control with itself.
    for (size_t k = i + 1; k < all.size(); ++k)
      if (auto b = shown_rect(*all[k], s); b && overlap_area(*a, *b) > 0)
        problems.push_back(all[i]->path() + ": overlaps " + all[k]->path());
    for (const PlacedText& t : texts)
      if (!is_below(*t.object, *all[i]) && overlap_area(*a, t.ink) > 0)
        problems.push_back(t.object->path() + ": text lies on " + all[i]->path());
  }
}

void check_controls(eng::World& world, Screen s, std::vector<std::string>& problems) {
  for (const eng::SceneObject* c : all_controls(world)) {
    auto r = eng::screen_rect(*c, s.width, s.height);
    if (!r) continue;
    Rect shown = *r;
    if (auto clip = eng::clip_rect(*c, s.width, s.height)) shown = intersect(shown, *clip);
    if (shown.width <= 0 || shown.height <= 0) continue;  // scrolled out of its view
    // The press is tried at the centre of the visible part, since a half-scrolled control can have
    // its full centre outside the view. The screen test below uses the uncut rectangle instead.
    float x = shown.x + shown.width / 2, y = shown.y + shown.height / 2;
    if (!contains({0, 0, float(s.width), float(s.height)}, *r))
      problems.push_back(c->path() + ": off the screen at " + rect_text(*r));
    eng::SceneObject* hit = eng::control_at(world, x, y);
    if (hit != c)
      problems.push_back(c->path() + ": its centre presses " + (hit ? hit->path() : std::string("nothing")));
  }
}

void check_texts(const std::vector<PlacedText>& texts, Screen s, std::vector<std::string>& problems) {
  Rect screen{0, 0, float(s.width), float(s.height)};
  for (size_t i = 0; i < texts.size(); ++i) {
    const PlacedText& t = texts[i];
    // A text cut by a scroll view is excused here, as its ink no longer shows the full extent of
    // its lines.
    if (!t.clipped && !contains(t.widget, t.ink))
      problems.push_back(t.object->path() + ": text " + rect_text(t.ink) + " runs out of its widget " +
                         rect_text(t.widget));
    if (!contains(screen, t.ink)) problems.push_back(t.object->path() + ": text off the screen at " + rect_text(t.ink));
    for (size_t k = i + 1; k < texts.size(); ++k)
      if (overlap_area(t.ink, texts[k].ink) > 0)
        problems.push_back(t.object->path() + ": text overlaps " + texts[k].object->path());
    if (auto back = backdrop(*t.object)) {
      // The text component must exist: only objects that have one are placed in the list.
      const auto& text = t.object->get<eng::Text>();
      float ratio = contrast_ratio(text.color, *back);
      if (ratio < 4.5f) {
        std::ostringstream m;
        m << t.object->path() << ": contrast " << ratio << " : 1 with its backdrop";
        problems.push_back(m.str());
      }
    }
  }
}

}  // namespace

// The order of the colours does not matter, since the lighter goes on top. White on black gives
// 1.05 / 0.05 = 21, equal colours give 1. Alpha is ignored.
float contrast_ratio(eng::Color a, eng::Color b) {
  float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The entries point at scene objects, so the list must not outlive them.
std::vector<PlacedText> place_texts(eng::World& world, FontAtlas& font) {
  std::vector<PlacedText> out;
  Screen s = screen_of(world);
  each_root(world, [&](const eng::SceneObject& r) { collect(r, world, font, s, out); });
  return out;
}

std::vector<std::string> layout_problems(eng::World& world, FontAtlas& font) {
  std::vector<std::string> problems;
  Screen s = screen_of(world);
  std::vector<PlacedText> texts = place_texts(world, font);
  check_controls(world, s, problems);
  check_texts(texts, s, problems);
  check_clearance(world, texts, s, problems);
  return problems;
}

}  // namespace fa
