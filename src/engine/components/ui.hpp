#pragma once
// User-interface widgets. Widgets are laid out by their object's RectTransform under a
// Canvas; clicks and value changes run the event's listeners with every error logged.
#include <string>
#include <vector>

#include "engine/components/texture.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/list.hpp"
#include "engine/core/math.hpp"

namespace eng {

// A canvas lays its widgets out in units of its own: with a reference size, a layout made
// for that size is scaled to the screen with its aspect kept, so the same layout serves
// every resolution and both orientations; without one, a unit is a screen pixel.
class Canvas : public Component {
 public:
  static constexpr const char* kind = "Canvas";
  bool enabled = true;
  int sort_order = 0;
  Vec2 reference_size{0, 0};
  // Which side of the reference size is matched to the screen's: "width", "height", or
  // "fit" (the side that keeps the whole reference size on screen).
  std::string match = "fit";
};

// The layout rectangle of a widget: anchors and pivot as fractions of the parent's
// rectangle, a size, and the anchored position (the object's local position).
class RectTransform : public Component {
 public:
  static constexpr const char* kind = "RectTransform";
  Vec2 anchor_min{0.5f, 0.5f}, anchor_max{0.5f, 0.5f}, pivot{0.5f, 0.5f};
  Vec2 size{100, 100};
  Vec3 local_position() const;
  void set_local_position(Vec3 p);
  // Where the widget is on the screen now: x, y, width, height in screen pixels from the
  // bottom-left corner; empty when it is on no canvas.
  std::vector<float> screen_rect() const;
};

// A plain text label. Its text is kept as 16-bit text units, so it can hold what a
// typing effect writes one unit at a time.
class Text : public Component {
 public:
  static constexpr const char* kind = "Text";
  std::string text() const;  // UTF-8; a lone surrogate unit shows as U+FFFD
  void set_text(const std::string& utf8);
  const std::u16string& units() const { return units_; }
  void set_units(std::u16string u) { units_ = std::move(u); }
  float font_size = 28;
  Color color{0.1f, 0.1f, 0.1f, 1};
  std::string alignment = "middle_center";

 private:
  std::u16string units_;
};

class Image : public Component {
 public:
  static constexpr const char* kind = "Image";
  float fill_amount() const { return fill_amount_; }
  // Clamped to 0..1.
  void set_fill_amount(float f);
  Color color = Color::white();
  Asset<Texture> sprite;
  std::string fill_method = "horizontal";
  bool filled = false;

 private:
  float fill_amount_ = 1;
};

class RawImage : public Component {
 public:
  static constexpr const char* kind = "RawImage";
  Asset<Texture> texture;
  Color color = Color::white();
};

class AspectRatioFitter : public Component {
 public:
  static constexpr const char* kind = "AspectRatioFitter";
  float aspect_ratio = 1;
  std::string mode = "fit_in_parent";
};

// A view that clips what lies below it to its own rectangle and shows its content (its
// child 0, anchored at its top) moved up by `scroll` of the part that does not fit: 0
// shows the content's top, 1 its bottom.
class ScrollView : public Component {
 public:
  static constexpr const char* kind = "ScrollView";
  float scroll() const { return scroll_; }
  // Clamped to 0..1.
  void set_scroll(float s);

 private:
  float scroll_ = 0;
};

class Button : public Component {
 public:
  static constexpr const char* kind = "Button";
  bool interactable = true;
  Event<> on_click;
  // The button is clicked: its click event runs with every listener.
  void click();
};

class Toggle : public Component {
 public:
  static constexpr const char* kind = "Toggle";
  bool is_on() const { return is_on_; }
  // Runs the value-changed event when the value changes.
  void set_is_on(bool on);
  // Sets the value as the scene data gives it, without the event.
  void set_is_on_silently(bool on) { is_on_ = on; }
  Event<bool> on_value_changed;

 private:
  bool is_on_ = true;
};

// A list of entries of which one is chosen. A press opens the list and a choice closes it
// (the window's pointer does both); the caption label, when the scene gives one, always
// shows the chosen entry.
class Dropdown : public Component {
 public:
  static constexpr const char* kind = "Dropdown";
  const List<std::string>& options() const { return options_; }
  void clear_options();
  void add_options(const std::vector<std::string>& labels);
  void set_options(std::vector<std::string> labels);
  int value() const { return value_; }
  // Takes entry `index` (clamped to the entries); runs the event when the value changes.
  void set_value(int index);
  void set_value_silently(int index);
  Event<int> on_value_changed;
  bool expanded = false;
  // The chosen entry's label; "" without entries.
  std::string chosen_label() const;
  // A caption shows the chosen entry from the moment it is set (scene data sets it after
  // the entries and the value).
  void set_caption(Ref<Text> t);
  const Ref<Text>& caption() const { return caption_; }

 private:
  void show_choice();
  Ref<Text> caption_;
  List<std::string> options_;
  int value_ = 0;
};

std::u16string utf8_to_units(const std::string& s);
std::string units_to_utf8(const std::u16string& u);

}  // namespace eng
