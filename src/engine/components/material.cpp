/*
 * Creates materials from a shader name and looks up their properties, with a neutral default for a
 * name that was not set.
 */
#include "engine/components/material.hpp"

namespace eng {

// The shader name doubles as the material's name.
Asset<Material> Material::from_shader(const std::string& shader_name) {
  return Asset<Material>::make(shader_name, shader_name);
}

// Uses find because operator[] would add an entry for an unknown property.
Asset<Texture> Material::texture(const std::string& property) const {
  auto it = textures.find(property);
  return it == textures.end() ? Asset<Texture>() : it->second;
}

Vec2 Material::texture_offset(const std::string& property) const {
  auto it = offsets.find(property);
  return it == offsets.end() ? Vec2(0, 0) : it->second;
}

float Material::get_float(const std::string& property) const {
  auto it = floats.find(property);
  return it == floats.end() ? 0.0f : it->second;
}

}  // namespace eng
