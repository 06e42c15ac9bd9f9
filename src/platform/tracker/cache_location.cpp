#include "platform/tracker/cache_location.hpp"

#include "engine/platform/file_checks.hpp"
#include "engine/platform/file_store.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

// The app's folder in the user's cache directory, made by us readable by the user alone;
// empty, with the reason in `refused`, when it is anything else: a link (to a folder
// someone else chose), a folder of another user, or one other users may write in (and so
// plant a cache in).
fs::path private_folder(const fs::path& base, std::string& refused) {
  std::error_code ec;
  fs::create_directories(base, ec);
  const fs::path directory = base / "fascicolo-ar";
  if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) {
    refused = "cannot make the cache folder '" + directory.string() + "': " + std::strerror(errno);
    return {};
  }
  struct stat st {};
  if (::lstat(directory.c_str(), &st) != 0)
    refused = "cannot look at the cache folder '" + directory.string() + "': " + std::strerror(errno);
  else if (S_ISLNK(st.st_mode))
    refused = "the cache folder '" + directory.string() + "' is a symbolic link";
  else if (!S_ISDIR(st.st_mode))
    refused = "the cache folder '" + directory.string() + "' is not a folder";
  else if (st.st_uid != ::geteuid())
    refused = "the cache folder '" + directory.string() + "' belongs to another user";
  else if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    refused = "the cache folder '" + directory.string() + "' can be written by other users";
  if (!refused.empty()) return {};
  if ((st.st_mode & 077) != 0) ::chmod(directory.c_str(), 0700);
  return directory;
}

}  // namespace

fs::path cache_file_for(const fs::path& folder, std::string* refused) {
  const fs::path base = user_cache_directory();
  if (base.empty()) return {};
  std::string why;
  const fs::path directory = private_folder(base, why);
  if (directory.empty()) {
    if (refused) *refused = why;
    return {};
  }
  // A start killed while it saved the cache leaves its new file unrenamed.
  eng::remove_stale_parts(directory.string());
  std::error_code ec;
  const fs::path absolute = fs::absolute(folder, ec).lexically_normal();
  if (ec) return {};
  return directory / ("targets-" + std::to_string(std::hash<std::string>{}(absolute.string())) + ".cache");
}

}  // namespace fa::tracker
