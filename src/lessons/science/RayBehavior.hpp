#pragma once
// One sun ray: a straight line between two objects, both ends moved by the same random
// offset scaled by a radius per end. Its geometry is fixed after its first frame; its
// transparency follows the float `AlphaCurve`, which the clip "RayAlphaCurve" drives.
#include "engine/components/animation.hpp"
#include "engine/components/line_renderer.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Registry;
class SceneObject;
}  // namespace eng

namespace fa {

class RayBehavior : public eng::Behaviour {
 public:
  static constexpr const char* kind = "RayBehavior";
  static constexpr const char* kClip = "RayAlphaCurve";

  eng::Ref<eng::SceneObject> BeginLocation;
  eng::Ref<eng::SceneObject> EndLocation;
  eng::Color BeginColor = eng::Color::white();  // its alpha is not used
  eng::Color EndColor = eng::Color::white();    // its alpha is not used
  eng::Vec3 PositionRange{0, 0, 0};
  float WidthA = 1;
  float WidthB = 1;
  float RadiusA = 1;
  float RadiusB = 1;
  float AlphaCurve = 0;
  float FadeSpeed = 1;

  // Runs on the first frame after the ray is made, so after its values were set.
  void start_up() override;
  void per_frame() override;
  // Draws a new random offset; the line is recomputed on the next frame.
  void ResetRay();
  void UpdateLineData();

 private:
  friend void register_RayBehavior(eng::Registry& r);

  eng::Ref<eng::LineRenderer> Line;
  eng::Ref<eng::Animation> Anim;
  bool changed = true;
  eng::Vec3 Offset{0, 0, 0};
};

void register_RayBehavior(eng::Registry& r);

}  // namespace fa
