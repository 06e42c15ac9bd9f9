#pragma once
// Buttons that open a scene by the name they pass, or quit.
#include <string>

#include "engine/core/behaviour.hpp"

namespace eng {
class Registry;
}

namespace fa {

class change_scena : public eng::Behaviour {
 public:
  static constexpr const char* kind = "change_scena";
  // Loads the scene at once, replacing every loaded scene; a name outside the build is an
  // engine error that changes nothing.
  void apri_scena(std::string name_scena);
  void ClickEsci();
};

void register_change_scena(eng::Registry& r);

}  // namespace fa
