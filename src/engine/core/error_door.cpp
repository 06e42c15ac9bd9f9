/*
 * Turns a failure in behaviour code into one log line, naming the behaviour only while it is
 * alive. Errors from empty references are recognised by their dynamic type and logged once; others
 * are logged each time.
 */
#include "engine/core/error_door.hpp"

#include "engine/core/component.hpp"
#include "engine/core/error.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/scene_object.hpp"

namespace eng {

std::string failure_line(const Component* who, std::string_view door, std::string_view error) {
  std::string line;
  if (who && who->alive()) line.append(who->type_name()).append(" on '").append(who->object().path()).append("', ");
  return line.append(door).append(": ").append(error);
}

void log_failure(Log& log, const Component* who, std::string_view door, std::string_view error) {
  log.error(failure_line(who, door, error));
}

void log_failure(Log& log, const Component* who, std::string_view door, const std::exception& error) {
  const auto* ref = dynamic_cast<const ReferenceError*>(&error);
  if (!ref) return log_failure(log, who, door, error.what());
  // An empty name, from a missing owner or a slot in no known field, falls back to the plain
  // message.
  const std::string field = who && who->alive() ? Registry::global().field_holding(*who, ref->slot()) : "";
  log.error_once(failure_line(who, door, field.empty() ? std::string(ref->what()) : ref->in(field)));
}

}  // namespace eng
