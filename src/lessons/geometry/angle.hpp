#pragma once
// A measuring aid: the angle, seen in the X-Y plane from the world origin, between the
// directions to two scene objects, recomputed every frame and shown in a screen label:
// the readout label the scene gives (in Italian, placed with the page's overlay), or
// without one a label in the screen's top-left corner.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Registry;
class SceneObject;
class Text;
}  // namespace eng

namespace fa {

class angle : public eng::Behaviour {
 public:
  static constexpr const char* kind = "angle";

  eng::Ref<eng::SceneObject> m_MyObject;
  eng::Ref<eng::SceneObject> m_MyOtherObject;
  eng::Ref<eng::Text> readout;

  void start_up() override;
  void per_frame() override;
  void gui_pass() override;

  // "Angle Between Objects" followed by the angle's default text form.
  static std::string label_text(float degrees);
  // "Angolo: 90°", to a tenth of a degree with a decimal comma ("Angolo: 26,6°").
  static std::string readout_text(float degrees);

 private:
  friend void register_angle(eng::Registry& r);
  eng::Vec2 m_MyFirstVector{0, 0};
  eng::Vec2 m_MySecondVector{0, 0};
  float m_Angle = 0;
};

void register_angle(eng::Registry& r);

}  // namespace fa
