#pragma once
// One figure of a set at a time: the figures are the direct children of this behaviour's
// object, and a button passes the name of the one to show.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Registry;
class SceneObject;
}  // namespace eng

namespace fa {

class geometria_4a : public eng::Behaviour {
 public:
  static constexpr const char* kind = "geometria_4a";

  void start_up() override;
  void accendioggetto(std::string nome);

 private:
  friend void register_geometria_4a(eng::Registry& r);
  eng::Ref<eng::SceneObject> oggetto;
};

void register_geometria_4a(eng::Registry& r);

}  // namespace fa
