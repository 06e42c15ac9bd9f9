#include "platform/window/control_press.hpp"

#include "engine/components/ui.hpp"
#include "engine/components/ui_layout.hpp"
#include "engine/core/world.hpp"

namespace fa {

namespace {
// A press while a dropdown's list is open chooses the entry under it, if any, and closes
// the list; it presses nothing else.
eng::SceneObject* press_open_list(eng::SceneObject& open, eng::World& world, float x, float y) {
  auto& screen = world.platform().screen();
  auto& dropdown = open.get<eng::Dropdown>();
  int entry = eng::dropdown_entry_at(open, x, y, screen.width(), screen.height());
  dropdown.expanded = false;
  if (entry >= 0) dropdown.set_value(entry);
  return &open;
}
}  // namespace

eng::SceneObject* press_control_at(eng::World& world, float x, float y) {
  if (eng::SceneObject* open = eng::open_dropdown(world)) return press_open_list(*open, world, x, y);
  eng::SceneObject* hit = eng::control_at(world, x, y);
  if (!hit) return nullptr;
  if (auto* button = hit->find<eng::Button>(); button && button->interactable) {
    button->click();
  } else if (auto* toggle = hit->find<eng::Toggle>()) {
    toggle->set_is_on(!toggle->is_on());
  } else if (auto* dropdown = hit->find<eng::Dropdown>()) {
    // A dropdown without entries has no list to open.
    dropdown->expanded = !dropdown->options().empty();
  }
  return hit;
}

// A notch moves the content by a tenth of the part that does not fit in the view.
eng::SceneObject* scroll_at(eng::World& world, float x, float y, float notches) {
  eng::SceneObject* view = eng::scroll_view_at(world, x, y);
  if (!view) return nullptr;
  auto& scroll = view->get<eng::ScrollView>();
  scroll.set_scroll(scroll.scroll() - notches * 0.1f);
  return view;
}

}  // namespace fa
