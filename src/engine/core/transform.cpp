/*
 * Converts between an object's local placement, which is what is stored, and its world placement.
 * World values are worked out on each call by recursing up the parent chain, so nothing needs
 * refreshing when an ancestor moves, but the cost grows with depth. The world setters undo the
 * parent's part and store the local remainder.
 */
#include "engine/core/transform.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.hpp"

namespace eng {

Transform* Transform::parent() const {
  SceneObject* p = object().parent();
  return p ? &p->transform() : nullptr;
}

Mat4 Transform::local_matrix() const {
  Mat4 m = glm::translate(Mat4(1.0f), local_position_) * glm::mat4_cast(local_rotation_);
  return glm::scale(m, local_scale_);
}

Mat4 Transform::world_matrix() const {
  Transform* p = parent();
  return p ? p->world_matrix() * local_matrix() : local_matrix();
}

Vec3 Transform::world_position() const {
  Transform* p = parent();
  return p ? Vec3(p->world_matrix() * Vec4(local_position_, 1.0f)) : local_position_;
}

void Transform::set_world_position(Vec3 pos) {
  Transform* p = parent();
  // With a parent at (10,0,0) scaled by 2, the world position (14,0,0) is stored as (2,0,0).
  local_position_ = p ? Vec3(glm::inverse(p->world_matrix()) * Vec4(pos, 1.0f)) : pos;
}

Quat Transform::world_rotation() const {
  Transform* p = parent();
  return p ? glm::normalize(p->world_rotation() * local_rotation_) : local_rotation_;
}

void Transform::set_world_rotation(Quat q) {
  Transform* p = parent();
  local_rotation_ = glm::normalize(p ? glm::inverse(p->world_rotation()) * q : q);
}

Vec3 Transform::lossy_scale() const {
  Transform* p = parent();
  // A per-axis product that ignores rotation, so it is only approximate for a child rotated under
  // an unevenly scaled parent.
  return p ? p->lossy_scale() * local_scale_ : local_scale_;
}

void Transform::rotate_self(Vec3 euler_degrees) {
  // Multiplying on the right turns in the object's own space; rotate_around() multiplies on the
  // left to turn in world space.
  local_rotation_ = glm::normalize(local_rotation_ * from_euler(euler_degrees));
}

void Transform::rotate_around(Vec3 point, Vec3 axis, float degrees) {
  if (glm::length(axis) < 1e-9f) return;
  Quat q = angle_axis(degrees, axis);
  set_world_position(point + q * (world_position() - point));
  set_world_rotation(q * world_rotation());
}

void Transform::look_at(Vec3 point, Vec3 up) {
  Vec3 dir = point - world_position();
  if (glm::length(dir) < 1e-9f) return;
  set_world_rotation(look_rotation(dir, up));
}

}  // namespace eng
