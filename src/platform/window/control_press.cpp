#include "platform/window/control_press.hpp"

#include "engine/components/ui.hpp"
#include "engine/components/ui_layout.hpp"
#include "engine/core/world.hpp"

namespace fa {

eng::SceneObject* press_control_at(eng::World& world, float x, float y) {
  eng::SceneObject* hit = eng::control_at(world, x, y);
  if (!hit) return nullptr;
  if (auto* button = hit->find<eng::Button>(); button && button->interactable) {
    button->click();
  } else if (auto* toggle = hit->find<eng::Toggle>()) {
    toggle->set_is_on(!toggle->is_on());
  } else if (auto* dropdown = hit->find<eng::Dropdown>()) {
    // A dropdown without entries has nothing to step to.
    int count = static_cast<int>(dropdown->options().size());
    if (count > 0) dropdown->set_value((dropdown->value() + 1) % count);
  }
  return hit;
}

}  // namespace fa
