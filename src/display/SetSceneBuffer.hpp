#pragma once
// Makes its own camera draw into the shared scene buffer whenever it has no target.
#include "engine/core/behaviour.hpp"

namespace eng {
class Registry;
}  // namespace eng

namespace fa {

class SetSceneBuffer : public eng::Behaviour {
 public:
  static constexpr const char* kind = "SetSceneBuffer";
  void per_frame() override;
};

void register_SetSceneBuffer(eng::Registry& r);

}  // namespace fa
