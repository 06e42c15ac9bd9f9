#pragma once
// The one door through which the engine calls behaviour code: hooks, timed sequence steps,
// UI bindings, code listeners and tracker handlers all pass through `through_door`. An error
// escaping the call ends that call only; it goes to the engine log as one line,
//   KIND on 'PATH', DOOR: ERROR
// naming the behaviour's kind, its object's path, the door and the error, and the engine
// goes on with the next call. A reference used empty also names the behaviour's field that
// holds it, and is said once: a per-frame hook would otherwise repeat it every frame.
#include <exception>
#include <string>
#include <string_view>

namespace eng {

class Component;
class Log;

// The log line of a failure. Without a behaviour (code that none owns, or whose owner is
// gone) it is "DOOR: ERROR".
std::string failure_line(const Component* who, std::string_view door, std::string_view error);
void log_failure(Log& log, const Component* who, std::string_view door, std::string_view error);
void log_failure(Log& log, const Component* who, std::string_view door, const std::exception& error);

// Runs `call`, behaviour code of `who`; an error it raises is logged, never passed on.
template <class F>
void through_door(Log& log, const Component* who, std::string_view door, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    log_failure(log, who, door, e);
  } catch (...) {
    log_failure(log, who, door, "unknown error");
  }
}

}  // namespace eng
