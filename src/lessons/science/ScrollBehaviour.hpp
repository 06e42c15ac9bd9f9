#pragma once
// Scrolls a texture across the object's surface: the offset of one texture of one material
// of its renderer grows at a steady rate, unwrapped (the texture's wrap mode repeats it).
#include <string>

#include "engine/components/material.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace eng {
class Registry;
}

namespace fa {

class ScrollBehaviour : public eng::Behaviour {
 public:
  static constexpr const char* kind = "ScrollBehaviour";

  int materialIndex = 0;
  eng::Vec2 uvAnimationRate{1, 0};  // offset per second
  std::string textureName = eng::kMainTexture;

  // After every ordinary per-frame hook, so other motion of the frame is already applied.
  void late_per_frame() override;

 private:
  friend void register_ScrollBehaviour(eng::Registry& r);
  eng::Vec2 uvOffset{0, 0};
};

void register_ScrollBehaviour(eng::Registry& r);

}  // namespace fa
