#pragma once
// The solar-system viewer: the children of "big_pianeti" are its models, child i for planet
// index i (0 the whole system, 1 … 8 the planets, 9 the Sun). Each operation hides every
// model and then shows its own, so only the last button pressed decides what is visible.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace eng {
class Registry;
}

namespace fa {

class click_button_s_solare : public eng::Behaviour {
 public:
  static constexpr const char* kind = "click_button_s_solare";

  void start_up() override;

  void spegni_sistema_solare();
  void sole_click();
  void mercurio_click();
  void venere_click();
  void terra_click();
  void marte_click();
  void giove_click();
  void saturno_click();
  void urano_click();
  void nettuno_click();
  void riattiva_sistema_solare();
  void TaskOnClick();
  void Audio_on() {}
  void Audio_off() {}

 private:
  friend void register_click_button_s_solare(eng::Registry& r);
  void show_only(int planet_index);

  // Looked up again by name at the start of every operation.
  eng::Ref<eng::SceneObject> big_pianeti;
};

void register_click_button_s_solare(eng::Registry& r);

}  // namespace fa
