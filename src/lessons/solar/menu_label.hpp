#pragma once
// A label of the planet menu: an active scene object, found by its path, with a text.
#include <string_view>

namespace eng {
class Text;
class World;
}  // namespace eng

namespace fa {

// The text of the active object at `path`; raises MissingError naming the path when the
// object is missing, hidden or has no text.
eng::Text& menu_label(eng::World& world, std::string_view path);

}  // namespace fa
