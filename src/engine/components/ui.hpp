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

class Canvas : public Component {
 public:
  static constexpr const char* kind = "Canvas";
  bool enabled = true;
  int sort_order = 0;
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

class Dropdown : public Component {
 public:
  static constexpr const char* kind = "Dropdown";
  const List<std::string>& options() const { return options_; }
  void clear_options() { options_.clear(); }
  void add_options(const std::vector<std::string>& labels);
  void set_options(std::vector<std::string> labels) { options_ = List<std::string>(std::move(labels)); }
  int value() const { return value_; }
  // Takes entry `index` (clamped to the entries); runs the event when the value changes.
  void set_value(int index);
  void set_value_silently(int index) { value_ = index; }
  Event<int> on_value_changed;

 private:
  List<std::string> options_;
  int value_ = 0;
};

std::u16string utf8_to_units(const std::string& s);
std::string units_to_utf8(const std::u16string& u);

}  // namespace eng
