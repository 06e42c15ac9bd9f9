#pragma once
// The home and exit buttons: back to the start screen, or quit.
#include "engine/core/behaviour.hpp"

namespace eng {
class Registry;
}

namespace fa {

class close : public eng::Behaviour {
 public:
  static constexpr const char* kind = "close";
  // Loads the start scene at once, replacing every loaded scene and the state they held.
  void back_home();
  void ClickEsci();
};

void register_close(eng::Registry& r);

}  // namespace fa
