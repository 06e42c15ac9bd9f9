#pragma once
// Position, rotation and scale of a scene object relative to its parent; world values are
// derived through the parent chain. Every scene object has exactly one, as component 0.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace eng {

class Transform : public Component {
 public:
  static constexpr const char* kind = "Transform";

  Vec3 local_position() const { return local_position_; }
  void set_local_position(Vec3 p) { local_position_ = p; }
  Quat local_rotation() const { return local_rotation_; }
  void set_local_rotation(Quat q) { local_rotation_ = glm::normalize(q); }
  Vec3 local_euler() const { return to_euler(local_rotation_); }
  void set_local_euler(Vec3 degrees) { local_rotation_ = from_euler(degrees); }
  Vec3 local_scale() const { return local_scale_; }
  void set_local_scale(Vec3 s) { local_scale_ = s; }

  Transform* parent() const;
  Mat4 local_matrix() const;
  Mat4 world_matrix() const;
  Vec3 world_position() const;
  void set_world_position(Vec3 p);
  Quat world_rotation() const;
  void set_world_rotation(Quat q);
  Vec3 world_euler() const { return to_euler(world_rotation()); }
  Vec3 lossy_scale() const;

  Vec3 forward() const { return world_rotation() * kForward; }
  Vec3 up() const { return world_rotation() * kUp; }
  Vec3 right() const { return world_rotation() * kRight; }

  // Turns relative to the object's own orientation (z, then x, then y, in its own space).
  void rotate_self(Vec3 euler_degrees);
  // Turns about the world-space line through `point` along `axis`.
  void rotate_around(Vec3 point, Vec3 axis, float degrees);
  // Turns so that the forward axis points at `point`, `up` giving the up hint.
  void look_at(Vec3 point, Vec3 up = kUp);

 private:
  Vec3 local_position_{0, 0, 0};
  Quat local_rotation_{1, 0, 0, 0};
  Vec3 local_scale_{1, 1, 1};
};

}  // namespace eng
