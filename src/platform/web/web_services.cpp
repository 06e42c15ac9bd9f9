/*
 * Passes two engine services on to the browser: web addresses go to window.open, and written files
 * to the page's offerDownload hook when it has one. Both call the engine's base version and reach
 * the page only once a check has passed.
 */
#include "platform/web/web_services.hpp"

#include <emscripten/emscripten.h>

#include <filesystem>

#include "engine/platform/web_address.hpp"

namespace fa::web {

void WebApplication::open_url(const std::string& url) {
  eng::Application::open_url(url);
  if (!eng::is_web_url(url)) return;
  // clang-format off
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
  // clang-format on
}

bool WebFiles::write_all(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (!eng::FileStore::write_all(path, bytes, error)) return false;
  // slice gives the page its own copy of the bytes, so the download does not depend on the
  // caller's vector.
  std::string name = std::filesystem::path(path).filename().string();
  // clang-format off
  EM_ASM({
    if (Module.offerDownload) Module.offerDownload(UTF8ToString($0), HEAPU8.slice($1, $1 + $2));
  }, name.c_str(), bytes.data(), bytes.size());
  // clang-format on
  return true;
}

}  // namespace fa::web
