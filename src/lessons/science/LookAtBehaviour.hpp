#pragma once
// Keeps the object's forward axis pointed at a target object.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"

namespace eng {
class Registry;
}

namespace fa {

class LookAtBehaviour : public eng::Behaviour {
 public:
  static constexpr const char* kind = "LookAtBehaviour";

  eng::Ref<eng::Transform> Target;

  // Skipped while the target is unset or destroyed.
  void per_frame() override;
};

void register_LookAtBehaviour(eng::Registry& r);

}  // namespace fa
