#pragma once
// A mesh renderer: a simple mesh by kind and a list of material slots. Slots hold shared
// materials until code asks for the renderer's own material, which then becomes a copy
// that only this renderer uses.
#include <string>
#include <vector>

#include "engine/components/material.hpp"
#include "engine/core/component.hpp"
#include "engine/core/list.hpp"
#include "engine/core/math.hpp"

namespace eng {

class Renderer : public Component {
 public:
  static constexpr const char* kind = "Renderer";

  bool enabled = true;
  // quad, plane, cube, sphere, cylinder, arrow, or the path of a mesh file in the assets
  // folder ("meshes/italia/lazio.obj")
  std::string mesh = "cube";
  // Where the mesh sits within its object, as it was modelled: a map piece modelled in its
  // place on the map has its shape away from the object's origin, and moving the object
  // moves the shape with it.
  Vec3 mesh_position{0, 0, 0}, mesh_euler{0, 0, 0}, mesh_scale{1, 1, 1};
  Mat4 mesh_matrix() const;

  // The slots as they are, shared or own.
  const List<Asset<Material>>& shared_materials() const { return slots_; }
  Asset<Material> shared_material() const { return slots_.empty() ? nullptr : slots_[0]; }
  // Replaces every slot with the list's materials, shared.
  void set_materials(const std::vector<Asset<Material>>& materials);
  // Puts `m` into slot 0 as it is (shared).
  void set_material(Asset<Material> m);
  // The renderer's own copy of slot 0 / of every slot, made on first use.
  Asset<Material> material();
  const List<Asset<Material>>& materials();
  long material_count() const { return slots_.count(); }

 private:
  List<Asset<Material>> slots_;
  std::vector<bool> own_;
};

}  // namespace eng
