/*
 * Declares a behaviour with no fields of its own, whose one operation ends the application.
 */
#pragma once
// A quit button.
#include "engine/core/behaviour.hpp"

namespace eng {
class Registry;
}

namespace fa {

class ApplicationManager : public eng::Behaviour {
 public:
  static constexpr const char* kind = "ApplicationManager";
  void Quit();
};

void register_ApplicationManager(eng::Registry& r);

}  // namespace fa
