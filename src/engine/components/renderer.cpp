/*
 * Builds the mesh's placement matrix and manages material slots that are copied on first private
 * use. The flags in own_ run parallel to slots_, so both must change together.
 */
#include "engine/components/renderer.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

Mat4 Renderer::mesh_matrix() const {
  // Acts on a point from right to left: scale, then rotation, then translation.
  Mat4 m = glm::translate(Mat4(1.0f), mesh_position) * glm::mat4_cast(from_euler(mesh_euler));
  return glm::scale(m, mesh_scale);
}

void Renderer::set_materials(const std::vector<Asset<Material>>& materials) {
  slots_ = List<Asset<Material>>(materials);
  own_.assign(slots_.size(), false);
}

void Renderer::set_material(Asset<Material> m) {
  if (slots_.empty()) {
    slots_.push_back(std::move(m));
    own_.push_back(false);
  } else {
    slots_[0] = std::move(m);
    own_[0] = false;
  }
}

Asset<Material> Renderer::material() {
  if (slots_.empty()) return nullptr;
  // The flag makes later calls return the same copy; an empty slot has nothing to copy.
  if (!own_[0] && slots_[0]) slots_[0] = Asset<Material>::make(*slots_[0]);
  own_[0] = true;
  return slots_[0];
}

const List<Asset<Material>>& Renderer::materials() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (!own_[i] && slots_[i]) slots_[i] = Asset<Material>::make(*slots_[i]);
    own_[i] = true;
  }
  return slots_;
}

}  // namespace eng
