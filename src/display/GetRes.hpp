#pragma once
// Shows the scene buffer on a flat 1 x 1 rectangle, a child of the main camera, and sizes
// the rectangle once to fill exactly the main camera's view just beyond its near plane.
#include "engine/core/behaviour.hpp"

namespace eng {
class Registry;
}  // namespace eng

namespace fa {

class GetRes : public eng::Behaviour {
 public:
  static constexpr const char* kind = "GetRes";

  void start_up() override;
  void per_frame() override;

 private:
  friend void register_GetRes(eng::Registry& r);
  bool resSet = false;
};

void register_GetRes(eng::Registry& r);

}  // namespace fa
