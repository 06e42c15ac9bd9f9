#pragma once
// A sign placeholder: its one operation writes the index a button passes to the log.
#include "engine/core/behaviour.hpp"

namespace eng {
class Registry;
}

namespace fa {

class cartello : public eng::Behaviour {
 public:
  static constexpr const char* kind = "cartello";
  void cartello_stradale(int inizio);
};

void register_cartello(eng::Registry& r);

}  // namespace fa
