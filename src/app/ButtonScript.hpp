#pragma once
// A click entry point that forwards to the callbacks the scene configures.
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"

namespace eng {
class Registry;
}

namespace fa {

class ButtonScript : public eng::Behaviour {
 public:
  static constexpr const char* kind = "ButtonScript";
  eng::Event<> onInteract;
  // Runs every callback of `onInteract` in order; an error in one is logged and the rest run.
  void OnClick();
};

void register_ButtonScript(eng::Registry& r);

}  // namespace fa
