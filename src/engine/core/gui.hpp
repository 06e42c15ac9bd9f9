#pragma once
// The immediate-mode GUI pass: behaviours draw labels and textures in screen rectangles
// (origin at the top-left corner, y growing downwards). The pass records a draw list
// that the renderer paints over the 3D view.
#include <string>
#include <vector>

#include "engine/core/ref.hpp"

namespace eng {

class Texture;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

struct GuiItem {
  enum class Kind { label, texture } kind;
  Rect rect;
  std::string text;
  Asset<Texture> texture;
};

class Gui {
 public:
  void label(Rect r, std::string text) { items_.push_back({GuiItem::Kind::label, r, std::move(text), {}}); }
  void texture(Rect r, Asset<Texture> t) { items_.push_back({GuiItem::Kind::texture, r, {}, std::move(t)}); }
  const std::vector<GuiItem>& items() const { return items_; }
  void begin_pass() { items_.clear(); }

 private:
  std::vector<GuiItem> items_;
};

}  // namespace eng
