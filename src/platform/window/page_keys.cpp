#include "platform/window/page_keys.hpp"

#include <string_view>

#include "app/booklet.hpp"

namespace fa {

namespace {
// The number row, then the top letter row, as they sit on the keyboard.
constexpr std::string_view kKeys = "1234567890qwertyuio";
static_assert(kKeys.size() == booklet::kPageCount);
}  // namespace

std::optional<int> page_for_key(char key) {
  size_t at = kKeys.find(key);
  if (key == '\0' || at == std::string_view::npos) return std::nullopt;
  return static_cast<int>(at);
}

}  // namespace fa
