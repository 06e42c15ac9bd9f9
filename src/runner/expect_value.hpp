#pragma once
// How `expect` compares a dumped value with the values a script gives: numbers within a
// tolerance (angles modulo 360), lists element by element (nested lists flattened), a
// colour list also against "#RRGGBB[AA]", texts exactly (several unquoted words are
// joined by single spaces).
#include <optional>
#include <string>
#include <vector>

#include "runner/dump.hpp"
#include "runner/script.hpp"

namespace fa {

struct Comparison {
  double tolerance = 1e-4;
  bool angles = false;  // compare numbers as angles in degrees
};

// Nothing when the value matches; else "expected X, found Y".
std::optional<std::string> mismatch(const Dump& actual, const std::vector<Token>& expected, Comparison how);

// The JSON a script's values stand for, shaped like the value they replace: a text takes
// every word (joined by single spaces), a list takes each value as an element, anything
// else one value (a number, true, false or null unless quoted, else a text).
Dump values_as_json(const std::vector<Token>& values, const Dump& like);

std::string written(const std::vector<Token>& values);
// A dumped value for a message, whole numbers without ".0".
std::string shown(const Dump& value);

}  // namespace fa
