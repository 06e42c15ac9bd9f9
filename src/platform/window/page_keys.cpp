#include "platform/window/page_keys.hpp"

#include <string_view>

namespace fa {

namespace {
// The number row, then the top letter row, as they sit on the keyboard.
constexpr std::string_view kKeys = "1234567890qwertyuio";
static_assert(kKeys.size() == kPageCount);
}  // namespace

std::string page_target_name(int index) {
  auto two_digits = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  return "PAG-" + two_digits(3 + 2 * index) + "-" + two_digits(4 + 2 * index);
}

std::optional<int> page_for_key(char key) {
  size_t at = kKeys.find(key);
  if (key == '\0' || at == std::string_view::npos) return std::nullopt;
  return static_cast<int>(at);
}

}  // namespace fa
