#pragma once
// Checks on paths that never throw.
#include <filesystem>
#include <system_error>
#include <vector>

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

// The regular files in `folder`, in no set order. Every step takes an error code: an entry
// that cannot be looked at is left out, and a listing that fails part way sets `ec` instead
// of throwing.
inline std::vector<std::filesystem::path> regular_files_in(const std::filesystem::path& folder, std::error_code& ec) {
  std::vector<std::filesystem::path> files;
  std::error_code entry_error;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(entry_error)) files.push_back(it->path());
  return files;
}

}  // namespace eng
