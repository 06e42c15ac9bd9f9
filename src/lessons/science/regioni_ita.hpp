#pragma once
// The regions-of-Italy lesson: a map of twenty region pieces under "italia/Regioni". A button
// highlights one of the three areas, or picks one region: highlighted, lifted out of the
// map, with its marker (child 0) switched on. Highlighting swaps element 1 of the material
// list that every region receives.
#include <string>

#include "engine/components/material.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/list.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Registry;
class SceneObject;
}  // namespace eng

namespace fa {

class regioni_ita : public eng::Behaviour {
 public:
  static constexpr const char* kind = "regioni_ita";
  static constexpr int kRegions = 20;

  eng::Asset<eng::Material> fisica;   // highlight
  eng::Asset<eng::Material> fisica2;  // normal
  // Handed to every region renderer; element 1 is set by code, the others by the scene.
  eng::List<eng::Asset<eng::Material>> mats;
  eng::Vec3 targetPosition{0, 15, 0};

  // "Nord", "Centro", or any other text for the South and the islands.
  void suddivisioni(std::string suddivisione);
  // A region key, the name of a piece under "italia/Regioni".
  void regioni(std::string reg);

 private:
  friend void register_regioni_ita(eng::Registry& r);
  void allreg();

  eng::Ref<eng::SceneObject> regio;
  eng::Ref<eng::SceneObject> limite_regione;
};

void register_regioni_ita(eng::Registry& r);

}  // namespace fa
