#pragma once
// Highlights one group of a figure's parts: every part of the figure gets its normal
// material back, then the group's parts get the highlight material. A page carries one of
// these per group, each bound to its own button.
#include "engine/components/material.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/list.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Registry;
class SceneObject;
}  // namespace eng

namespace fa {

class change_mat_geo : public eng::Behaviour {
 public:
  static constexpr const char* kind = "change_mat_geo";

  eng::List<eng::Ref<eng::SceneObject>> riferimento;         // the parts to highlight
  eng::List<eng::Ref<eng::SceneObject>> riferimento_totale;  // every part of the figure
  eng::Asset<eng::Material> materiale;                       // highlight
  eng::Asset<eng::Material> vecchio_mat;                     // normal

  void cambia_mat();

 private:
  void resetta_mat();
};

void register_change_mat_geo(eng::Registry& r);

}  // namespace fa
