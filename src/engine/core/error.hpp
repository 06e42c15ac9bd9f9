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

// Raised by a reference that cannot deliver. It knows where the reference sits (`slot`), so
// the error door can name the behaviour field that holds it:
//   HEAD in field 'NAME'DETAIL    ("empty reference in field 'regio': expected ...")
// and what() is the message without the field, for a reference that is no field.
class ReferenceError : public MissingError {
 public:
  ReferenceError(const void* slot, const std::string& head, const std::string& detail)
      : MissingError(head + detail), slot_(slot), head_(head), detail_(detail) {}
  const void* slot() const { return slot_; }
  // `field` as the registry names it: "field 'regio'", "field 'cards', element 3".
  std::string in(const std::string& field) const { return head_ + " in " + field + detail_; }

 private:
  const void* slot_;
  std::string head_;
  std::string detail_;
};

}  // namespace eng
