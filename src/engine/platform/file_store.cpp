/*
 * Replaces a file in a strict order: create a temporary beside it, write all the bytes, close,
 * then rename over the target. Each failure after creation removes the temporary and leaves a
 * message. FileStore records a path only once all of this has succeeded.
 */
#include "engine/platform/file_store.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace eng {
namespace {

// Opens a new file beside `path` under a name no file has yet; -1 when none can be made.
int open_new_file_beside(const std::string& path, mode_t mode, std::string& name) {
  static std::atomic<unsigned> counter{0};
  const unsigned seed = std::random_device{}();
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = path + "." + std::to_string(::getpid()) + "-" + std::to_string(seed ^ counter++) + ".part";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    // Only a name already taken earns another try; other errors return at once, with errno still
    // set for the caller's message.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool write_fully(int fd, const char* data, size_t size) {
  while (size > 0) {
    // A write may take fewer bytes than offered: if 4 of 10 go out, the next pass offers the
    // remaining 6.
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= size_t(n);
  }
  return true;
}

}  // namespace

bool write_whole_file(const std::string& path, const char* data, size_t size, mode_t mode, std::string& error) {
  std::string temp;
  const int fd = open_new_file_beside(path, mode, temp);
  if (fd < 0) {
    error = "cannot write '" + path + "': " + std::strerror(errno);
    return false;
  }
  const bool written = write_fully(fd, data, size);
  // Closed even after a failed write, so the descriptor is not leaked; close can itself report a
  // write error.
  const bool closed = ::close(fd) == 0;
  std::error_code ec;
  if (!written || !closed) {
    error = "cannot write '" + path + "'";
    std::filesystem::remove(temp, ec);
    return false;
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    // The message is built first because the removal below reuses `ec`.
    error = "cannot replace '" + path + "': " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

bool FileStore::write_all(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  if (!write_whole_file(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), 0666, error)) return false;
  written_.push_back(path);
  return true;
}

}  // namespace eng
