#pragma once
// The planet selector: a dropdown of the ten planet indexes. The chosen entry shows its
// model, its narration in the selector's own language and its description; two buttons
// switch that language, and two operations mute and unmute the chosen entry's narrations.
// The selector's language is its own: the planet menu's language plays no part here.
#include <string>

#include "engine/components/ui.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace eng {
class Registry;
}

namespace fa {

class drop_down : public eng::Behaviour {
 public:
  static constexpr const char* kind = "drop_down";

  eng::Ref<eng::Dropdown> myDropdown;
  // Groups of ten objects, child i for planet index i.
  eng::Ref<eng::SceneObject> pianeta;
  eng::Ref<eng::SceneObject> speack_ita;
  eng::Ref<eng::SceneObject> speack_eng;
  eng::Ref<eng::Button> ita;
  eng::Ref<eng::Button> eng;
  // The description panel; its label is child 0 of its child 0.
  eng::Ref<eng::SceneObject> Descrizione_pianeta;

  // Fills the list and connects the dropdown and the two language buttons.
  void start_up() override;
  // Removes the dropdown listeners this behaviour added.
  void destroyed() override;

  void populatelist();
  void myDropdownValueChangedHandler(eng::Dropdown& target);
  void stegni_pianeti();
  void TypeText(std::string italian, std::string english, eng::Dropdown& target);
  void Audio_on();
  void Audio_off();

 private:
  friend void register_drop_down(eng::Registry& r);
  void switch_language(int new_lingua);
  void set_mute(bool muted);
  eng::Text& description_label() const;

  std::string message;
  std::string mess_eng;
  int lingua = 0;  // 0 Italian, 1 English
};

void register_drop_down(eng::Registry& r);

}  // namespace fa
