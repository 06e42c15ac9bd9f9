/*
 * Separates occasional work from per-frame work: ResetRay only stores an offset and sets
 * `changed`, and the next frame turns that into points and widths, while the colours are written
 * on every frame. ResetRay does not touch `Line`, so it can run before start-up has filled it in.
 */
#include "lessons/science/RayBehavior.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void RayBehavior::start_up() {
  Line = &object().get<eng::LineRenderer>();
  Anim = &object().get<eng::Animation>();
  // Read only here, so a later change of `FadeSpeed` leaves the clip's speed as it is.
  Anim->state(kClip).speed = FadeSpeed;
}

void RayBehavior::per_frame() {
  if (changed) {
    changed = false;
    UpdateLineData();
  }
  Line->set_start_color({BeginColor.r, BeginColor.g, BeginColor.b, AlphaCurve});
  Line->set_end_color({EndColor.r, EndColor.g, EndColor.b, AlphaCurve});
}

void RayBehavior::ResetRay() {
  // Drawn one axis at a time so the draws come in x, y, z order.
  eng::Random& rnd = world().random();
  Offset.x = rnd.range(-PositionRange.x, PositionRange.x);
  Offset.y = rnd.range(-PositionRange.y, PositionRange.y);
  Offset.z = rnd.range(-PositionRange.z, PositionRange.z);
  changed = true;
}

// The ends are taken where they are now; later moves of the ends do not follow.
void RayBehavior::UpdateLineData() {
  // One offset serves both ends: with an x of 2, radii of 1 and 3 move the ends by 2 and 6 along
  // x. Equal radii keep the ray parallel to the line between the two objects.
  Line->set_position(0, BeginLocation->transform().world_position() + Offset * RadiusA);
  Line->set_position(1, EndLocation->transform().world_position() + Offset * RadiusB);
  Line->start_width = WidthA;
  Line->end_width = WidthB;
}

void register_RayBehavior(eng::Registry& r) {
  r.add<RayBehavior>()
      .field("BeginLocation", &RayBehavior::BeginLocation)
      .field("EndLocation", &RayBehavior::EndLocation)
      .field("BeginColor", &RayBehavior::BeginColor)
      .field("EndColor", &RayBehavior::EndColor)
      .field("PositionRange", &RayBehavior::PositionRange)
      .field("WidthA", &RayBehavior::WidthA)
      .field("WidthB", &RayBehavior::WidthB)
      .field("RadiusA", &RayBehavior::RadiusA)
      .field("RadiusB", &RayBehavior::RadiusB)
      .field("AlphaCurve", &RayBehavior::AlphaCurve)
      .field("FadeSpeed", &RayBehavior::FadeSpeed)
      .state("Line", &RayBehavior::Line)
      .state("Anim", &RayBehavior::Anim)
      .state("changed", &RayBehavior::changed)
      .state("Offset", &RayBehavior::Offset);
}

}  // namespace fa
