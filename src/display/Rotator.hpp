#pragma once
// Turns its object steadily about its own up axis (or its forward axis), at `Rate` degrees
// per 1/60 s whatever the frame rate.
#include "engine/core/behaviour.hpp"

namespace eng {
class Registry;
}  // namespace eng

namespace fa {

class Rotator : public eng::Behaviour {
 public:
  static constexpr const char* kind = "Rotator";

  float Rate = 0.25f;
  bool rotateVertically = true;

  void per_frame() override;
};

void register_Rotator(eng::Registry& r);

}  // namespace fa
