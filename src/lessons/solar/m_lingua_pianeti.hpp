#pragma once
// The planet menu's language, held on the scene object "lingua_sistema_solare". The two
// language buttons of the settings window switch it and rewrite that window's labels; the
// language pass (lingua_menu_pianeti) writes every other menu label from it.
#include "engine/core/behaviour.hpp"

namespace eng {
class Registry;
}

namespace fa {

class m_lingua_pianeti : public eng::Behaviour {
 public:
  static constexpr const char* kind = "m_lingua_pianeti";

  // true Italian, false English; in memory only.
  bool lingua_it_pianeti = true;

  void lingua_ita();
  void lingua_Eng();
};

void register_m_lingua_pianeti(eng::Registry& r);

}  // namespace fa
