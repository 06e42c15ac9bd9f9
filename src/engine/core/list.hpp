#pragma once
// A list field whose element access raises MissingError instead of reading past the end,
// so a scene list shorter than a behaviour expects ends the step that needed the element.
#include <string>
#include <vector>

#include "engine/core/error.hpp"

namespace eng {

template <class T>
class List : public std::vector<T> {
 public:
  using std::vector<T>::vector;
  List(std::vector<T> v) : std::vector<T>(std::move(v)) {}

  T& operator[](long i) { return this->std::vector<T>::operator[](checked(i)); }
  const T& operator[](long i) const { return this->std::vector<T>::operator[](checked(i)); }
  long count() const { return static_cast<long>(this->size()); }

 private:
  size_t checked(long i) const {
    if (i < 0 || i >= count()) missing("element " + std::to_string(i) + " of a list of " + std::to_string(count()));
    return static_cast<size_t>(i);
  }
};

}  // namespace eng
