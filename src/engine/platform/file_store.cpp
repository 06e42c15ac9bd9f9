/*
 * Replaces files whole by filling a newly created sibling file and renaming it over the target.
 * The sibling's name carries the writer's process id, which the clean-up parses back out to tell
 * leftovers of ended processes from files still being written. The code that builds that name and
 * the code that parses it must therefore change together. FileStore adds a record of each outcome.
 */
#include "engine/platform/file_store.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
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
    // Only a taken name is worth another try; other errors return at once, with errno left for the
    // caller's message.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// One write may accept only part of the data, so the loop advances by what was taken and repeats
// an interrupted call.
bool write_fully(int fd, const char* data, size_t size) {
  while (size > 0) {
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
  // close() may overwrite errno, so the write's own error is kept first.
  const int write_errno = errno;
  const bool closed = ::close(fd) == 0;
  std::error_code ec;
  if (!written || !closed) {
    error = "cannot write '" + path + "': " + std::strerror(written ? errno : write_errno);
    std::filesystem::remove(temp, ec);
    return false;
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    error = "cannot replace '" + path + "': " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

namespace {

// The process id in a name write_whole_file gives its new file ("NAME.PID-N.part"), or 0.
pid_t writer_of(const std::string& name) {
  const std::string suffix = ".part";
  if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return 0;
  const std::string stem = name.substr(0, name.size() - suffix.size());
  const size_t dot = stem.rfind('.'), dash = stem.rfind('-');
  // Demands a character between dot and dash and one after the dash: "a.png.123-7.part" gives
  // "123" and "7".
  if (dot == std::string::npos || dash == std::string::npos || dash < dot + 2 || dash + 1 == stem.size()) return 0;
  const std::string pid = stem.substr(dot + 1, dash - dot - 1), serial = stem.substr(dash + 1);
  auto digits = [](const std::string& s) {
    // Ten digits at most, so stoll cannot overflow.
    return s.size() < 11 && s.find_first_not_of("0123456789") == std::string::npos;
  };
  if (!digits(pid) || !digits(serial)) return 0;
  const long long value = std::stoll(pid);
  return value > 0 && value <= std::numeric_limits<pid_t>::max() ? pid_t(value) : 0;
}

// Signal 0 delivers nothing and only probes; an error other than ESRCH, such as EPERM, means the
// process exists.
bool runs(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

}  // namespace

int remove_stale_parts(const std::string& folder) {
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const pid_t pid = writer_of(it->path().filename().string());
    struct stat st;
    if (pid == 0 || runs(pid) || ::lstat(it->path().c_str(), &st) != 0) continue;
    // lstat does not follow links, so a symbolic link fails this test and stays.
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    // Kept apart from ec, which would end the listing after one failed removal.
    std::error_code remove_error;
    if (std::filesystem::remove(it->path(), remove_error)) ++removed;
  }
  return removed;
}

bool FileStore::write_all(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  if (!write_whole_file(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), 0666, error)) {
    failed_.push_back(error);
    return false;
  }
  written_.push_back(path);
  return true;
}

}  // namespace eng
