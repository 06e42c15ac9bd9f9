#pragma once
// The roots lesson's signs: the direct children of this behaviour's object. A button passes
// a sign's name; the children of that name are shown and every other one is hidden.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Registry;
class SceneObject;
}  // namespace eng

namespace fa {

class Radici : public eng::Behaviour {
 public:
  static constexpr const char* kind = "Radici";

  void start_up() override;
  void accendicartello(std::string nome);

 private:
  friend void register_Radici(eng::Registry& r);
  eng::Ref<eng::SceneObject> cartelli;
};

void register_Radici(eng::Registry& r);

}  // namespace fa
