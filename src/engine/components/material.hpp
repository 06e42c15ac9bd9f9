/*
 * Keeps a material's properties in maps keyed by property name, with setters that overwrite and
 * getters that accept unset names. The main texture is an ordinary entry in the texture map, so
 * both ways of reaching it agree.
 */
#pragma once
// A material: a shader by name with a colour, textures, texture offsets, float properties
// and shader keywords. Materials are shared assets; a renderer's own copy is a new one.
#include <map>
#include <set>
#include <string>

#include "engine/components/texture.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace eng {

// The key under which main_texture and set_main_texture use the texture map.
inline constexpr const char* kMainTexture = "_MainTex";

class Material {
 public:
  Material() = default;
  // Inside the initialisers, name and shader are the parameters, moved into the members they hide.
  explicit Material(std::string name, std::string shader = "Standard")
      : name(std::move(name)), shader(std::move(shader)) {}
  static Asset<Material> from_shader(const std::string& shader_name);

  std::string name;
  std::string shader = "Standard";
  Color color = Color::white();
  Asset<Texture> main_texture() const { return texture(kMainTexture); }
  void set_main_texture(Asset<Texture> t) { set_texture(kMainTexture, std::move(t)); }

  Asset<Texture> texture(const std::string& property) const;
  // Setting an empty asset keeps the entry, but texture() then answers as it does for an unset
  // name.
  void set_texture(const std::string& property, Asset<Texture> t) { textures[property] = std::move(t); }
  Vec2 texture_offset(const std::string& property) const;
  void set_texture_offset(const std::string& property, Vec2 offset) { offsets[property] = offset; }
  float get_float(const std::string& property) const;
  void set_float(const std::string& property, float v) { floats[property] = v; }
  // Keywords form a set: enabling one twice equals once, and disabling an absent one does nothing.
  void enable_keyword(const std::string& k) { keywords.insert(k); }
  void disable_keyword(const std::string& k) { keywords.erase(k); }
  bool keyword_enabled(const std::string& k) const { return keywords.count(k) != 0; }

  std::map<std::string, Asset<Texture>> textures;
  std::map<std::string, Vec2> offsets;
  std::map<std::string, float> floats;
  std::set<std::string> keywords;
};

}  // namespace eng
