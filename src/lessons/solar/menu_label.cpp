/*
 * Looks the label up by path on each call and keeps no pointer, and turns an absent object into an
 * error that carries the path.
 */
#include "lessons/solar/menu_label.hpp"

#include <string>

#include "engine/components/ui.hpp"
#include "engine/core/world.hpp"

namespace fa {

eng::Text& menu_label(eng::World& world, std::string_view path) {
  eng::SceneObject* o = world.find(path).get();
  if (!o) eng::missing("no active label '" + std::string(path) + "'");
  return o->get<eng::Text>();
}

}  // namespace fa
