#pragma once
// The small services of a browser page: web addresses open in a new tab (plain web pages
// only, as on the desktop); quitting stops the app and says so on the page; every file
// the app writes (a photo, a screenshot) is kept in the page's memory and offered to the
// user as a download.
#include <string>
#include <vector>

#include "engine/platform/application.hpp"
#include "engine/platform/file_store.hpp"

namespace fa::web {

class WebApplication : public eng::Application {
 public:
  void open_url(const std::string& url) override;
};

class WebFiles : public eng::FileStore {
 public:
  bool write_all(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) override;
};

}  // namespace fa::web
