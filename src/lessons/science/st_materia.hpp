#pragma once
// The states-of-matter lesson: three models (solid, liquid, gas) and two arrows (heat taken
// in, heat given off). Each button sets one still arrangement: it hides everything, then
// shows the models of its state or change of state at fixed places, with its arrow.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Registry;
class SceneObject;
}  // namespace eng

namespace fa {

class st_materia : public eng::Behaviour {
 public:
  static constexpr const char* kind = "st_materia";

  void start_up() override;

  void btsolido();
  void btliquido();
  void btgassoso();
  void btfusione();
  void btsolidificazione();
  void btevaporazione();
  void btcondensazione();
  void btsublimazione();
  void btbrinamento();
  void back_position();

  enum class Model { solid, liquid, gas };
  struct Placement {
    Model model;
    eng::Vec3 position;
  };
  // One button's arrangement: the models shown and their places, each in order, and the
  // arrow (nullptr for none).
  struct Arrangement {
    std::vector<Model> shown;
    std::vector<Placement> placed;
    const char* arrow;
  };

 private:
  friend void register_st_materia(eng::Registry& r);
  void spegni();
  void show(const Arrangement& a);
  eng::SceneObject& model(Model m) const;
  eng::SceneObject& arrow(const char* name) const;

  eng::Ref<eng::SceneObject> solido;
  eng::Ref<eng::SceneObject> liquido;
  eng::Ref<eng::SceneObject> gassoso;
  // The lesson's root; the arrows are its direct children.
  eng::Ref<eng::SceneObject> freccia;
};

void register_st_materia(eng::Registry& r);

}  // namespace fa
