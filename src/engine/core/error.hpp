#pragma once
// The engine's one error type for something missing, which ends the current hook or step.
#include <stdexcept>
#include <string>

namespace eng {

// Raised by every accessor that cannot deliver (a missing child, component, list element,
// or an empty reference). The engine catches it wherever it calls into behaviour code, logs
// it, and carries on, so behaviour code reads as straight-line steps.
class MissingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] inline void missing(const std::string& what) { throw MissingError(what); }

}  // namespace eng
