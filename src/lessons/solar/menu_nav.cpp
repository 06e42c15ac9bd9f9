/*
 * Follows a slash-separated path down from this behaviour's object, one child name per step, and
 * switches the object at its end on or off. The path is resolved in full before any object
 * changes, so a wrong name raises its error with the menu as it was.
 */
#include "lessons/solar/menu_nav.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/scene_object.hpp"

namespace fa {

eng::SceneObject& menu_nav::below(const std::string& path) const {
  eng::SceneObject* o = &object();
  size_t start = 0;
  // "A/B" looks up "A" from position 0, then "B" from position 2, and stops because no slash is
  // left. The comparison includes the end of the string, so an empty path or one ending in a slash
  // looks up an empty name instead of quietly returning the object reached so far.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    eng::SceneObject* next = o->child_named(name).get();
    // The message gives the failing name, the object it was sought under and the whole path, which
    // tells at which step a long path went wrong.
    if (!next) eng::missing("no child '" + name + "' of '" + o->name() + "' (menu path '" + path + "')");
    o = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return *o;
}

void menu_nav::show(std::string path) { below(path).set_active(true); }

void menu_nav::hide(std::string path) { below(path).set_active(false); }

void menu_nav::show_only(std::string path) {
  // The walk goes down at least one step, so the target is never this behaviour's own object and
  // its parent can be asked for children.
  eng::SceneObject& target = below(path);
  for (eng::SceneObject* sibling : target.parent()->children())
    if (sibling != &target) sibling->set_active(false);
  // Siblings go off before the target comes on, so two pages of one group are not switched on
  // together by this call. The target is also activated when it was hidden before.
  target.set_active(true);
}

void register_menu_nav(eng::Registry& r) {
  r.add<menu_nav>()
      .operation("show", &menu_nav::show)
      .operation("hide", &menu_nav::hide)
      .operation("show_only", &menu_nav::show_only);
}

}  // namespace fa
