#pragma once
// Which addresses the app may hand to the system browser: plain web pages only, so a
// setting or scene value can never make the browser run a file, a script or another app.
#include <string_view>

namespace eng {

// True for "http://HOST[:PORT][/...]" and "https://..." (scheme in any case) whose host is
// made of letters, digits, dots and hyphens and whose rest holds no spaces or controls.
inline bool is_web_url(std::string_view url) {
  auto lower_starts = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      char c = url[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != prefix[i]) return false;
    }
    return true;
  };
  size_t rest = lower_starts("https://") ? 8 : lower_starts("http://") ? 7 : 0;
  if (rest == 0) return false;
  size_t host_end = url.find_first_of("/?#", rest);
  if (host_end == std::string_view::npos) host_end = url.size();
  if (host_end == rest) return false;
  for (size_t i = rest; i < host_end; ++i) {
    char c = url[i];
    bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':';
    if (!ok) return false;
  }
  for (size_t i = host_end; i < url.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

}  // namespace eng
