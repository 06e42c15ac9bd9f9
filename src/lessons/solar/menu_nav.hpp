#pragma once
// The planet menu's navigation: shows and hides the menu's groups when its buttons are
// pressed. Paths are relative to this behaviour's object and reach hidden objects too, so
// a button can open a group that is hidden at the time.
#include <string>

#include "engine/core/behaviour.hpp"

namespace eng {
class Registry;
class SceneObject;
}  // namespace eng

namespace fa {

class menu_nav : public eng::Behaviour {
 public:
  static constexpr const char* kind = "menu_nav";

  void show(std::string path);
  void hide(std::string path);
  // Shows the object and hides every sibling of it.
  void show_only(std::string path);

 private:
  eng::SceneObject& below(const std::string& path) const;
};

void register_menu_nav(eng::Registry& r);

}  // namespace fa
