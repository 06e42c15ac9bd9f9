#pragma once
// Keeps its object on the render camera's position (not its rotation), after each camera
// has drawn; while no camera is known the object sits at the world origin.
#include "engine/core/behaviour.hpp"

namespace eng {
class Registry;
}  // namespace eng

namespace fa {

class MatchOrientation : public eng::Behaviour {
 public:
  static constexpr const char* kind = "MatchOrientation";
  void after_camera_draw() override;
};

void register_MatchOrientation(eng::Registry& r);

}  // namespace fa
