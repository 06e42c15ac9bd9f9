#include "scene_loader/scene_folder.hpp"
#include "engine/platform/file_checks.hpp"

#include <fstream>
#include <sstream>

namespace fa {

namespace fs = std::filesystem;

bool valid_scene_name(std::string_view name) {
  if (name.empty() || name.size() > 100) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

SceneFolder::SceneFolder(fs::path scenes_dir, fs::path assets_dir)
    : scenes(fs::absolute(std::move(scenes_dir)).lexically_normal()), assets(std::move(assets_dir)) {
  if (scenes.filename().empty()) scenes = scenes.parent_path();
  if (assets.empty()) assets = scenes.parent_path() / "assets";
}

std::string SceneFolder::label(const std::string& relative) const {
  std::string folder = scenes.filename().string();
  if (folder.empty()) folder = "scenes";
  return folder + "/" + relative;
}

bool stays_inside(std::string_view relative) {
  if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string_view::npos) return false;
  if (relative.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t slash = relative.find('/', start);
    std::string_view seg =
        relative.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (seg.empty() || seg == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

fs::path SceneFolder::scene_file(const std::string& relative, const std::string& from) const {
  if (!stays_inside(relative)) throw SceneError(from + ": '" + relative + "' is not a path inside the scenes folder");
  return scenes / relative;
}

fs::path SceneFolder::asset_file(const std::string& relative, const std::string& from) const {
  if (!stays_inside(relative)) throw SceneError(from + ": '" + relative + "' is not a path inside the assets folder");
  return assets / relative;
}

nlohmann::json read_json_file(const fs::path& file, const std::string& label) {
  std::ifstream in(file, std::ios::binary);
  if (!in || eng::is_folder(file)) throw SceneError(label + ": cannot read the file");
  std::stringstream text;
  text << in.rdbuf();
  try {
    return nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::exception& e) {
    // A syntax error or a number too large for a double: keep the library's message
    // ("parse error at line L, column C: ...", "number overflow parsing '...'") and drop
    // its error code.
    std::string what = e.what();
    size_t code_end = what.find("] ");
    throw SceneError(label + ": malformed JSON: " + (code_end == std::string::npos ? what : what.substr(code_end + 2)));
  }
}

}  // namespace fa
