#pragma once
// Turns the object about its own forward axis while turning is on.
#include "engine/core/behaviour.hpp"

namespace eng {
class Registry;
}

namespace fa {

class JustRotate : public eng::Behaviour {
 public:
  static constexpr const char* kind = "JustRotate";

  bool canRotate = false;
  float speed = 0;  // degrees per second

  void per_frame() override;
};

void register_JustRotate(eng::Registry& r);

}  // namespace fa
