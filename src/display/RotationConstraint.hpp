#pragma once
// Keeps the local rotation of its object about one axis between two limits measured from
// the rotation it had at start-up; checked after every per-frame hook of the frame.
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Registry;
class Transform;
}  // namespace eng

namespace fa {

enum class ConstraintAxis { X = 0, Y = 1, Z = 2 };

class RotationConstraint : public eng::Behaviour {
 public:
  static constexpr const char* kind = "RotationConstraint";

  ConstraintAxis axis = ConstraintAxis::X;
  float min = 0;  // degrees, relative to the start-up rotation
  float max = 0;

  void start_up() override;
  void late_per_frame() override;

 private:
  friend void register_RotationConstraint(eng::Registry& r);
  int axis_index() const { return static_cast<int>(axis); }

  // Fixed at start-up; later changes of min or max wait for the next start-up.
  eng::Ref<eng::Transform> thisTransform;
  eng::Vec3 rotateAround{1, 0, 0};
  eng::Quat minQuaternion{1, 0, 0, 0};
  eng::Quat maxQuaternion{1, 0, 0, 0};
  float range = 0;
};

void register_RotationConstraint(eng::Registry& r);

}  // namespace fa
