#pragma once
// Makes its own camera draw into the shared scene buffer each time its object becomes
// active, and again whenever the camera has no target.
#include "engine/core/behaviour.hpp"

namespace eng {
class Registry;
}  // namespace eng

namespace fa {

class SetChild : public eng::Behaviour {
 public:
  static constexpr const char* kind = "SetChild";
  void activated() override;
  void per_frame() override;
};

void register_SetChild(eng::Registry& r);

}  // namespace fa
