/*
 * Start-up turns the two limits into quaternions about the chosen axis, and the late hook compares
 * the current angle with them. Start-up must run first, because it sets the transform, axis and
 * range that the hook uses.
 */
#include "display/RotationConstraint.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

namespace {
eng::Json quaternion_json(eng::Quat q) { return eng::Json::array({q.x, q.y, q.z, q.w}); }
}  // namespace

void RotationConstraint::start_up() {
  thisTransform = &transform();
  rotateAround = eng::Vec3(0, 0, 0);
  // Only the chosen component is 1, which makes this the unit vector of that axis.
  rotateAround[axis_index()] = 1;
  float a = thisTransform->local_euler()[axis_index()];
  eng::Quat start = eng::angle_axis(a, rotateAround);
  // Starting at 10 degrees with min -30 and max 40, the limits lie at -20 and 50 and the range is
  // 70.
  minQuaternion = start * eng::angle_axis(min, rotateAround);
  maxQuaternion = start * eng::angle_axis(max, rotateAround);
  range = max - min;
}

// Outside the limits the angle goes to the nearer limit; a tie goes to the lower one. The
// other two Euler angles keep their values.
void RotationConstraint::late_per_frame() {
  eng::Vec3 e = thisTransform->local_euler();
  eng::Quat now = eng::angle_axis(e[axis_index()], rotateAround);
  float d_min = eng::angle_between(now, minQuaternion);
  float d_max = eng::angle_between(now, maxQuaternion);
  // Between the limits neither distance exceeds the range. In the example above, 60 degrees is 80
  // from the lower limit, more than 70, and nearer the upper one, so it goes back to 50.
  if (d_min <= range && d_max <= range) return;
  const eng::Quat& limit = d_min > d_max ? maxQuaternion : minQuaternion;
  e[axis_index()] = eng::to_euler(limit)[axis_index()];
  thisTransform->set_local_euler(e);
}

void register_RotationConstraint(eng::Registry& r) {
  using T = RotationConstraint;
  r.add<T>()
      .field("axis", &T::axis)
      .field("min", &T::min)
      .field("max", &T::max)
      .state("thisTransform", &T::thisTransform)
      .state("rotateAround", &T::rotateAround)
      .readonly("minQuaternion", [](const T& t) { return quaternion_json(t.minQuaternion); })
      .readonly("maxQuaternion", [](const T& t) { return quaternion_json(t.maxQuaternion); })
      .state("range", &T::range);
}

}  // namespace fa
