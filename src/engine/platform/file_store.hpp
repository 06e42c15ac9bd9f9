#pragma once
// The file service: whole files written into the app's folders, recorded for checks.
#include <sys/types.h>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Writes `size` bytes to `path` completely or not at all: into a new file of its own in the
// same folder, then renamed over `path`, so a failed write never leaves a half-written file
// in place of the last good one. The new file is made by this call alone (never an existing
// file, nor a link at a name someone could foresee), with `mode` less the umask. False with
// a message in `error` when the file could not be written.
bool write_whole_file(const std::string& path, const char* data, size_t size, mode_t mode, std::string& error);

// Removes from `folder` the new files write_whole_file() left there in a run that was killed
// before it could rename them (their writer no longer runs); returns how many.
int remove_stale_parts(const std::string& folder);

// Writes whole files, by write_whole_file(), and records which, and which failed.
class FileStore {
 public:
  virtual ~FileStore() = default;
  // False with a message in `error` when the file could not be written.
  virtual bool write_all(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);
  const std::vector<std::string>& written() const { return written_; }
  // The message of every write that failed, in order.
  const std::vector<std::string>& failed() const { return failed_; }

 protected:
  std::vector<std::string> written_;
  std::vector<std::string> failed_;
};

}  // namespace eng
