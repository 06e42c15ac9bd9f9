#pragma once
// The planet menu's language pass: every frame it writes the labels of every visible group
// of the menu under "Canvas_Pianeti" in the language held by "lingua_sistema_solare".
// Nothing is kept from one frame to the next; a hidden group is simply not written, and a
// group that appears is written in the current language in its first visible frame.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "lessons/solar/planets.hpp"

namespace eng {
class Registry;
}

namespace fa {

class m_lingua_pianeti;

class lingua_menu_pianeti : public eng::Behaviour {
 public:
  static constexpr const char* kind = "lingua_menu_pianeti";

  // Runs the pass. A missing label ends it for this frame; the labels already written keep
  // their new text.
  void per_frame() override;

  // Group writers, each writing all labels of one group in one language.
  void lang_main();
  void lang_main_ita();
  void Solar_en();
  void Solar_it();
  void text_sole();
  void sole_ita();
  void text_mercurio();
  void mercurio_ita();
  void text_venere();
  void venere_ita();
  void text_terra();
  void terra_ita();
  void text_marte();
  void marte_ita();
  void text_giove();
  void giove_ita();
  void text_saturno();
  void saturno_ita();
  void text_urano();
  void urano_ita();
  void text_nettuno();
  void nettuno_ita();

 private:
  friend void register_lingua_menu_pianeti(eng::Registry& r);
  using GroupRef = eng::Ref<eng::SceneObject> lingua_menu_pianeti::*;
  using Writer = void (lingua_menu_pianeti::*)();
  struct Step {
    GroupRef group;
    Writer writer;
  };
  void look_up_groups();
  void run(const Step* steps, size_t count, const m_lingua_pianeti* language);
  void write_card(int planet_index, Language lang);

  // The groups found this frame; empty while hidden.
  eng::Ref<eng::SceneObject> main, i_pianeti;
  eng::Ref<eng::SceneObject> sole, mercurio, venere, terra, marte, giove, saturno, urano, nettuno;
};

void register_lingua_menu_pianeti(eng::Registry& r);

}  // namespace fa
