#include "platform/tracker/cache_location.hpp"

#include "engine/platform/file_checks.hpp"

#include <cstdlib>
#include <functional>
#include <string>

namespace fa::tracker {
namespace {

namespace fs = std::filesystem;

// The base directory named by `variable`, when it is set to an absolute path (a relative
// one would depend on where the app was started).
fs::path absolute_from(const char* variable) {
  const char* value = std::getenv(variable);
  if (!value || !*value) return {};
  fs::path path(value);
  return path.is_absolute() ? path : fs::path();
}

fs::path user_cache_directory() {
  if (fs::path xdg = absolute_from("XDG_CACHE_HOME"); !xdg.empty()) return xdg;
  if (fs::path home = absolute_from("HOME"); !home.empty()) return home / ".cache";
  return {};
}

}  // namespace

fs::path cache_file_for(const fs::path& folder) {
  const fs::path base = user_cache_directory();
  if (base.empty()) return {};
  std::error_code ec;
  const fs::path directory = base / "fascicolo-ar";
  fs::create_directories(directory, ec);
  if (ec || !eng::is_folder(directory)) return {};
  fs::permissions(directory, fs::perms::owner_all, fs::perm_options::replace, ec);
  if (ec) return {};
  const fs::path absolute = fs::absolute(folder, ec).lexically_normal();
  if (ec) return {};
  return directory / ("targets-" + std::to_string(std::hash<std::string>{}(absolute.string())) + ".cache");
}

}  // namespace fa::tracker
