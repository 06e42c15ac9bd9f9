#pragma once
// A 3D text label placed in the scene (rich text).
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace eng {

class Text3D : public Component {
 public:
  static constexpr const char* kind = "Text3D";
  std::string text;
  Color color = Color::white();
  float font_size = 36;
};

}  // namespace eng
