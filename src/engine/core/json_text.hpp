#pragma once
// JSON values as one line of text, for messages.
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

// The JSON text of `j`, on one line. Texts from outside (a script, a path on the command
// line, a file name) may hold bytes that are not UTF-8: they are written as U+FFFD rather
// than failing.
inline std::string json_text(const nlohmann::json& j) {
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace eng
