#pragma once
#include <filesystem>
#include <system_error>

namespace eng {

// Whether `path` names a regular file, or a folder. A path the system cannot look up at
// all (a name too long, a folder it may not enter) names neither: the paths come from
// scene files, scripts and the command line, and a bad one must give a clear message, not
// an exception nobody expects.
inline bool is_file(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

inline bool is_folder(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

}  // namespace eng
