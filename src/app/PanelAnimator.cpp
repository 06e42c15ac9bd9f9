/*
 * Moves a panel's RectTransform towards an end position over time. Starting an animation records
 * the times, the panel's present position and the direction; per_frame then steps it until the end
 * time has passed. start_up must come first, because it finds the transform that the other methods
 * read and write.
 */
#include "app/PanelAnimator.hpp"

#include "engine/components/ui.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void PanelAnimator::start_up() {
  animObject = &object().get<eng::RectTransform>();
  if (startOffScreen) animObject->set_local_position(outAnimEndPosition);
  if (AnimateInOnStart) {
    // Must precede StartAnimIn, which takes the current position as the start of the slide.
    animObject->set_local_position(outAnimEndPosition);
    StartAnimIn();
  }
}

void PanelAnimator::StartAnimIn() { StartAnim(inAnimDuration, AnimState::into); }

void PanelAnimator::StartAnimOut() { StartAnim(outAnimDuration, AnimState::outro); }

void PanelAnimator::StartAnim(float duration, AnimState direction) {
  animState = AnimState::none;
  animationStartTime = time_since_scene_load();
  animationEndTime = animationStartTime + duration;
  // Starting from wherever the panel is now lets a slide be reversed halfway without a jump; the
  // new slide still takes its full duration.
  animStartPosition = animObject->local_position();
  animState = direction;
}

void PanelAnimator::per_frame() {
  if (animState == AnimState::outro)
    AnimateOut();
  else if (animState == AnimState::into)
    AnimateIn();
}

void PanelAnimator::AnimateIn() { Animate(inAnim, inAnimEndPosition); }

void PanelAnimator::AnimateOut() { Animate(outAnim, outAnimEndPosition); }

void PanelAnimator::Animate(const eng::Curve& curve, eng::Vec3 endPosition) {
  float now = time_since_scene_load();
  // A zero-length animation has no fraction to evaluate: it goes straight to its end.
  bool running = animationEndTime >= now && animationEndTime > animationStartTime;
  if (running) {
    // With a start of 2 s and an end of 2.5 s, a time of 2.25 s gives t = 0.5. If the curve
    // returns 0.5 there, a panel going from x = -400 to 0 stands at -200.
    float t = (now - animationStartTime) / (animationEndTime - animationStartTime);
    float f = curve.evaluate(t);
    animObject->set_local_position(animStartPosition + (endPosition - animStartPosition) * f);
  } else {
    // Sets the exact end whatever the curve's last value was; the state none then stops further
    // writes to the position.
    animObject->set_local_position(endPosition);
    animState = AnimState::none;
  }
}

void register_PanelAnimator(eng::Registry& r) {
  r.add<PanelAnimator>()
      .field("inAnim", &PanelAnimator::inAnim)
      .field("inAnimDuration", &PanelAnimator::inAnimDuration)
      .field("inAnimEndPosition", &PanelAnimator::inAnimEndPosition)
      .field("outAnim", &PanelAnimator::outAnim)
      .field("outAnimDuration", &PanelAnimator::outAnimDuration)
      .field("outAnimEndPosition", &PanelAnimator::outAnimEndPosition)
      .field("startOffScreen", &PanelAnimator::startOffScreen)
      .field("AnimateInOnStart", &PanelAnimator::AnimateInOnStart)
      .state("animObject", &PanelAnimator::animObject)
      .state("animState", &PanelAnimator::animState)
      .state("animStartPosition", &PanelAnimator::animStartPosition)
      .state("animationStartTime", &PanelAnimator::animationStartTime)
      .state("animationEndTime", &PanelAnimator::animationEndTime)
      .operation("StartAnimIn", &PanelAnimator::StartAnimIn)
      .operation("StartAnimOut", &PanelAnimator::StartAnimOut);
}

}  // namespace fa
