#pragma once
// The material, texture and audio clip tables of a scene being loaded: definitions merged
// from the scene file, its imports and its included files, each built on first use (and
// all of them checked once the scene is complete).
#include <map>
#include <string>

#include "engine/components/audio_source.hpp"
#include "engine/components/material.hpp"
#include "engine/components/texture.hpp"
#include "engine/core/codec.hpp"
#include "scene_loader/scene_folder.hpp"

namespace fa {

class AssetTables {
 public:
  explicit AssetTables(const SceneFolder& folder) : folder_(folder) {}

  // Adds the "materials", "textures" and "audio_clips" of a file; a name defined twice
  // differently is an error.
  void merge(const eng::Json& doc, const std::string& file);

  // Empty when the name is not defined; SceneError when its definition is bad.
  eng::Asset<eng::Material> material(const std::string& name);
  eng::Asset<eng::Texture> texture(const std::string& name);
  eng::Asset<eng::AudioClip> audio_clip(const std::string& name);

  // Builds every definition not used yet, so a bad one fails the scene all the same.
  void build_all();

 private:
  struct Definition {
    eng::Json json;
    std::string file;
  };
  template <class A>
  struct Table {
    const char* what;
    std::map<std::string, Definition, std::less<>> definitions;
    std::map<std::string, eng::Asset<A>, std::less<>> built;
  };
  template <class A>
  void merge_table(Table<A>& table, const eng::Json& doc, const char* key, const std::string& file);
  template <class A, class Make>
  eng::Asset<A> get(Table<A>& table, const std::string& name, Make make);

  eng::Asset<eng::Material> make_material(const std::string& name, const Definition& d);
  eng::Asset<eng::Texture> make_texture(const std::string& name, const Definition& d);
  eng::Asset<eng::AudioClip> make_clip(const std::string& name, const Definition& d);

  const SceneFolder& folder_;
  Table<eng::Material> materials_{"material", {}, {}};
  Table<eng::Texture> textures_{"texture", {}, {}};
  Table<eng::AudioClip> clips_{"audio clip", {}, {}};
};

// Width and height from a PNG file's header; false when it is not a PNG.
bool png_size(const std::filesystem::path& file, int& width, int& height);

}  // namespace fa
