#include "engine/platform/file_store.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace eng {

bool FileStore::write_all(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  namespace fs = std::filesystem;
  fs::path target(path);
  fs::path temp = target;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot write '" + path + "'";
      return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      error = "cannot write '" + path + "'";
      out.close();
      std::error_code ignore;
      fs::remove(temp, ignore);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) {
    error = "cannot replace '" + path + "': " + ec.message();
    fs::remove(temp, ec);
    return false;
  }
  written_.push_back(path);
  return true;
}

}  // namespace eng
