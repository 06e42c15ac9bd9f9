#pragma once
// A light of the scene.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace eng {

class Light : public Component {
 public:
  static constexpr const char* kind = "Light";
  bool enabled = true;
  Color color = Color::white();
  float intensity = 1;
  float shadow_bias = 0.05f;
  bool shadows = true;
};

}  // namespace eng
