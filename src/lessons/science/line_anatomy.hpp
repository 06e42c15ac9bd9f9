#pragma once
// Labelled parts of a model: a pointer line from the chosen part to a fixed label point,
// and a 3D text label with the part's name that faces the way the camera faces.
#include "engine/components/camera.hpp"
#include "engine/components/line_renderer.hpp"
#include "engine/components/material.hpp"
#include "engine/components/text3d.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/list.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"

namespace eng {
class Registry;
}

namespace fa {

class line_anatomy : public eng::Behaviour {
 public:
  static constexpr const char* kind = "line_anatomy";
  // The value of `i` while no part has been chosen.
  static constexpr int kNone = 99;

  eng::Ref<eng::Text3D> text_pro;
  eng::Asset<eng::Material> linea_mat;
  eng::Ref<eng::Camera> cam;
  eng::List<eng::Ref<eng::Transform>> start;
  eng::Ref<eng::Transform> end;

  // Creates the pointer line on this object.
  void start_up() override;
  void per_frame() override;
  void cartello_stradale(int inizio);

 private:
  friend void register_line_anatomy(eng::Registry& r);

  eng::Ref<eng::Transform> ini;
  eng::Color c1 = eng::Color::white();
  eng::Color c2 = eng::Color::white();
  eng::Ref<eng::LineRenderer> linea;
  int i = kNone;
};

void register_line_anatomy(eng::Registry& r);

}  // namespace fa
