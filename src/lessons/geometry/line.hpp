#pragma once
// A thick straight segment with curved ends between two scene objects; its ends follow the
// objects every frame.
#include "engine/components/material.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class LineRenderer;
class Registry;
class SceneObject;
}  // namespace eng

namespace fa {

class line : public eng::Behaviour {
 public:
  static constexpr const char* kind = "line";

  eng::Ref<eng::SceneObject> object1;
  eng::Ref<eng::SceneObject> object2;
  eng::Asset<eng::Material> mat;

  void start_up() override;
  void per_frame() override;

 private:
  friend void register_line(eng::Registry& r);
  eng::Ref<eng::LineRenderer> linea;
};

void register_line(eng::Registry& r);

}  // namespace fa
