// Feeds arbitrary bytes to the script parser and the registry checks of a session. Every
// input must either parse or fail with a ScriptError; nothing may crash.
#include <cstdint>
#include <string_view>

#include "runner/behaviour_types.hpp"
#include "runner/session.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    fa::register_all_types();
    return true;
  }();
  (void)registered;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    auto commands = fa::parse_script(text, "fuzzed.session");
    fa::Session::check(commands);
  } catch (const fa::ScriptError&) {}
  return 0;
}
