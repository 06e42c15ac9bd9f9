#include "scene_loader/scene_folder.hpp"
#include "engine/platform/file_checks.hpp"

#include <algorithm>
#include <fstream>
#include <optional>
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

bool resolves_inside(const fs::path& folder, const fs::path& file) {
  std::error_code folder_error, file_error;
  const fs::path root = fs::weakly_canonical(folder, folder_error);
  const fs::path real = fs::weakly_canonical(file, file_error);
  // A path the system cannot look up (a name too long) cannot be read either: the caller's
  // check that the file exists names it.
  if (file_error) return true;
  if (folder_error) return false;
  auto [in_root, in_real] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  return in_root == root.end() || (std::next(in_root) == root.end() && in_root->empty());
}

fs::path SceneFolder::scene_file(const std::string& relative, const std::string& from) const {
  if (!stays_inside(relative) || !resolves_inside(scenes, scenes / relative))
    throw SceneError(from + ": '" + relative + "' is not a path inside the scenes folder");
  return scenes / relative;
}

fs::path SceneFolder::asset_file(const std::string& relative, const std::string& from) const {
  if (!stays_inside(relative) || !resolves_inside(assets, assets / relative))
    throw SceneError(from + ": '" + relative + "' is not a path inside the assets folder");
  return assets / relative;
}

namespace {

// The app's scene files are well under a megabyte each; a larger one is a mistake.
constexpr uintmax_t kMaxJsonFileBytes = uintmax_t(16) << 20;
// Objects nest at most 200 deep, two levels of JSON each ({"children": [{...}]}), and
// values a few levels more. Deeper text is a mistake, and would exhaust the stack of any
// walk over the parsed value.
constexpr int kMaxJsonDepth = 1000;

// Where the text first nests deeper than kMaxJsonDepth ("line L, column C, near '[[[...'").
std::optional<std::string> too_deep(std::string_view text) {
  int depth = 0, line = 1;
  size_t line_start = 0;
  bool in_string = false, escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '\n') {
      ++line, line_start = i + 1;
    } else if (c == ']' || c == '}') {
      --depth;
    } else if ((c == '[' || c == '{') && ++depth > kMaxJsonDepth) {
      return "line " + std::to_string(line) + ", column " + std::to_string(i - line_start + 1) + ", near '" +
             std::string(text.substr(i, 16)) + "...'";
    }
  }
  return std::nullopt;
}

}  // namespace

nlohmann::json read_json_file(const fs::path& file, const std::string& label) {
  std::ifstream in(file, std::ios::binary);
  if (!in || eng::is_folder(file)) throw SceneError(label + ": cannot read the file");
  std::error_code ec;
  if (const uintmax_t size = fs::file_size(file, ec); !ec && size > kMaxJsonFileBytes)
    throw SceneError(label + ": the file is larger than " + std::to_string(kMaxJsonFileBytes >> 20) + " MiB");
  std::stringstream text;
  text << in.rdbuf();
  // A copy rather than view(), which the web build's standard library lacks.
  const std::string body = text.str();
  if (auto where = too_deep(body))
    throw SceneError(label + ": values nested more than " + std::to_string(kMaxJsonDepth) + " levels deep, at " +
                     *where);
  try {
    return nlohmann::json::parse(body);
  } catch (const nlohmann::json::exception& e) {
    // A syntax error or a number too large for a double: keep the library's message
    // ("parse error at line L, column C: ...", "number overflow parsing '...'") and drop
    // its error code.
    // The message quotes the token it stopped at, which may be a whole long text: keep its start.
    std::string what = e.what();
    size_t code_end = what.find("] ");
    if (code_end != std::string::npos) what = what.substr(code_end + 2);
    if (what.size() > 200) what = what.substr(0, 197) + "...";
    throw SceneError(label + ": malformed JSON: " + what);
  }
}

}  // namespace fa
