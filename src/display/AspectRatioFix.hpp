#pragma once
// Moves its object sideways in proportion to the render camera's width-to-height ratio, so
// an offset laid out for `initialAspect` suits the actual screen. It follows the ratio for
// the first 2 s after the scene was loaded and keeps its place afterwards.
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace eng {
class Registry;
}  // namespace eng

namespace fa {

class AspectRatioFix : public eng::Behaviour {
 public:
  static constexpr const char* kind = "AspectRatioFix";

  float initialAspect = 1.5f;

  void start_up() override;
  void per_frame() override;

 private:
  friend void register_AspectRatioFix(eng::Registry& r);
  void place();
  eng::Vec3 StartLocation{0, 0, 0};
  float XPos = 0;
};

void register_AspectRatioFix(eng::Registry& r);

}  // namespace fa
