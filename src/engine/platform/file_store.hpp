#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Writes whole files. A file is written completely or not at all (a temporary file in the
// same folder, then renamed over the old one), so a failed write never leaves a
// half-written file in place of the last good one.
class FileStore {
 public:
  virtual ~FileStore() = default;
  // False with a message in `error` when the file could not be written.
  virtual bool write_all(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);
  const std::vector<std::string>& written() const { return written_; }

 protected:
  std::vector<std::string> written_;
};

}  // namespace eng
