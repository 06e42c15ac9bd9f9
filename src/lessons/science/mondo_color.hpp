#pragma once
// The world map: recolours a whole continent (the renderers of its object and of its active
// descendants, every material slot) with a highlight material, and back with the normal one.
#include "engine/components/material.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Registry;
class SceneObject;
}  // namespace eng

namespace fa {

class mondo_color : public eng::Behaviour {
 public:
  static constexpr const char* kind = "mondo_color";

  eng::Ref<eng::SceneObject> continente;
  eng::Asset<eng::Material> newMat;
  eng::Asset<eng::Material> vecchio_mat;

  void continente_push();
  // Puts `vecchio_mat` on every slot, not the materials the slots held before.
  void continente_ripristina();

 private:
  void fill_slots(const eng::Asset<eng::Material>& m);
};

void register_mondo_color(eng::Registry& r);

}  // namespace fa
