#pragma once
// Where scene data lives: the scenes folder, the assets folder beside it, and the checks
// that keep names from scene files and scripts inside them.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace fa {

// A scene that cannot be loaded; the message names the file, the object and the problem.
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Letters, digits, '_' and '-' only, so a scene name never becomes a path.
bool valid_scene_name(std::string_view name);

struct SceneFolder {
  std::filesystem::path scenes;
  std::filesystem::path assets;  // default: "assets" beside the scenes folder
  explicit SceneFolder(std::filesystem::path scenes_dir, std::filesystem::path assets_dir = {});

  // How messages name a file of the folder: "scenes/fascicolo4a/menu.json".
  std::string label(const std::string& relative) const;
  // The file a path written in scene data names; throws SceneError (naming `from`) when the
  // path is absolute or climbs out of its folder, by ".." or through a link.
  std::filesystem::path scene_file(const std::string& relative, const std::string& from) const;
  std::filesystem::path asset_file(const std::string& relative, const std::string& from) const;
};

// A relative path that stays inside its folder: no root, no "..", not empty.
bool stays_inside(std::string_view relative);

// Whether `file`, its links followed, is inside `folder` (its links followed too): a link in
// scene data's folders may point within them, never out of them.
bool resolves_inside(const std::filesystem::path& folder, const std::filesystem::path& file);

// Parses a JSON file; throws SceneError "LABEL: ..." when it is missing or malformed.
nlohmann::json read_json_file(const std::filesystem::path& file, const std::string& label);

}  // namespace fa
