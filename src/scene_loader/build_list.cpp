/*
 * Reads the build list into a vector that keeps the file's order, stopping with a SceneError at
 * the first entry that breaks a rule.
 */
#include "scene_loader/build_list.hpp"
#include "engine/platform/file_checks.hpp"

#include <algorithm>

#include "engine/core/codec.hpp"

namespace fa {

std::vector<std::string> read_build_list(const SceneFolder& folder) {
  const std::string label = folder.label("build.json");
  nlohmann::json doc = read_json_file(folder.scenes / "build.json", label);
  // contains() comes before doc["scenes"], since [] on a non-const object would insert a missing
  // key. With "scenes" present, a size of 1 means there is no other key.
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array() || doc.size() != 1)
    throw SceneError(label + ": expected {\"scenes\": [\"name\", ...]}");
  std::vector<std::string> names;
  for (auto& n : doc["scenes"]) {
    if (!n.is_string() || !valid_scene_name(n.get<std::string>()))
      throw SceneError(label + ": bad scene name " + eng::describe(n) + ": use only letters, digits, '_' and '-'");
    std::string name = n.get<std::string>();
    if (std::find(names.begin(), names.end(), name) != names.end())
      throw SceneError(label + ": scene '" + name + "' is listed twice");
    // The name has passed valid_scene_name, so it holds no '/' or '.' and the path stays directly
    // in the scenes folder.
    if (!eng::is_file(folder.scenes / (name + ".json")))
      throw SceneError(label + ": scene '" + name + "' has no file " + folder.label(name + ".json"));
    names.push_back(name);
  }
  if (names.empty()) throw SceneError(label + ": the build list is empty");
  return names;
}

}  // namespace fa
