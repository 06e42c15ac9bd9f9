#pragma once
// Slides a user-interface panel in and out along easing curves over set times. Times are
// seconds since the current scene was loaded.
#include "engine/core/behaviour.hpp"
#include "engine/core/curve.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class RectTransform;
class Registry;
}  // namespace eng

namespace fa {

class PanelAnimator : public eng::Behaviour {
 public:
  static constexpr const char* kind = "PanelAnimator";
  enum class AnimState { none = 0, into = 1, outro = 2 };

  // In Animation. The curve maps the elapsed fraction to the interpolation factor;
  // values outside 0..1 overshoot.
  eng::Curve inAnim;
  float inAnimDuration = 0;
  eng::Vec3 inAnimEndPosition{0, 0, 0};
  // Out Animation; its end is also the off-screen start position.
  eng::Curve outAnim;
  float outAnimDuration = 0;
  eng::Vec3 outAnimEndPosition{0, 0, 0};
  // Animation Controllers.
  bool startOffScreen = false;
  bool AnimateInOnStart = false;

  void start_up() override;
  void per_frame() override;
  void StartAnimIn();
  void StartAnimOut();

 private:
  friend void register_PanelAnimator(eng::Registry& r);
  void StartAnim(float duration, AnimState direction);
  void AnimateIn();
  void AnimateOut();
  void Animate(const eng::Curve& curve, eng::Vec3 endPosition);

  eng::Ref<eng::RectTransform> animObject;
  AnimState animState = AnimState::none;
  eng::Vec3 animStartPosition{0, 0, 0};
  float animationStartTime = 0;
  float animationEndTime = 0;
};

void register_PanelAnimator(eng::Registry& r);

}  // namespace fa
