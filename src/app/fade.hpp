#pragma once
// Moves the colour of another object's material towards a target colour a little every
// frame: the same colour without its blue, approached exponentially.
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Material;
class Registry;
class SceneObject;
}  // namespace eng

namespace fa {

class fade : public eng::Behaviour {
 public:
  static constexpr const char* kind = "fade";

  // The object whose renderer's own material changes colour.
  eng::Ref<eng::SceneObject> obj;

  void start_up() override;
  void per_frame() override;

 private:
  friend void register_fade(eng::Registry& r);
  eng::Material& own_material() const;

  bool canFade = false;
  eng::Color alphaColor;
  float timeToFade = 1.0f;  // fraction of the remaining difference per second
};

void register_fade(eng::Registry& r);

}  // namespace fa
