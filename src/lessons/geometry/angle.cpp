/*
 * Measures the angle between two objects as seen from the world origin and shows it as text.
 * per_frame refreshes m_Angle and writes it to readout if one is set; otherwise gui_pass draws the
 * stored value itself.
 */
#include "lessons/geometry/angle.hpp"

#include <cmath>
#include <cstdio>

#include "engine/components/ui.hpp"
#include "engine/core/gui.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

namespace {
eng::Vec2 xy_of(const eng::SceneObject& o) {
  eng::Vec3 p = o.transform().world_position();
  return {p.x, p.y};
}
}  // namespace

void angle::start_up() {
  m_MyFirstVector = {0, 0};
  m_Angle = 0;
}

// A missing object ends the hook here, so the label keeps showing the last angle.
void angle::per_frame() {
  m_MyFirstVector = xy_of(*m_MyObject);
  m_MySecondVector = xy_of(*m_MyOtherObject);
  // Both vectors get a zero z, so differences in depth between the objects do not affect the
  // angle.
  m_Angle = eng::angle_between(eng::Vec3(m_MyFirstVector, 0), eng::Vec3(m_MySecondVector, 0));
  if (eng::Text* t = readout.get()) t->set_text(readout_text(m_Angle));
}

void angle::gui_pass() {
  if (!readout) world().gui().label(eng::Rect{25, 25, 200, 40}, label_text(m_Angle));
}

std::string angle::label_text(float degrees) { return "Angle Between Objects" + eng::to_text(degrees); }

std::string angle::readout_text(float degrees) {
  // Rounding to whole tenths comes first, so 26.57 becomes 266 and prints 26,6, while 89.96
  // becomes 900 and prints 90 without a decimal. Integer parts also keep the comma independent of
  // the locale.
  long tenths = std::lround(double(degrees) * 10);
  char text[32];
  if (tenths % 10 == 0)
    std::snprintf(text, sizeof text, "Angolo: %ld\u00B0", tenths / 10);
  else
    std::snprintf(text, sizeof text, "Angolo: %ld,%ld\u00B0", tenths / 10, std::labs(tenths % 10));
  return text;
}

void register_angle(eng::Registry& r) {
  r.add<angle>()
      .field("m_MyObject", &angle::m_MyObject)
      .field("m_MyOtherObject", &angle::m_MyOtherObject)
      .field("readout", &angle::readout)
      .state("m_MyFirstVector", &angle::m_MyFirstVector)
      .state("m_MySecondVector", &angle::m_MySecondVector)
      .state("m_Angle", &angle::m_Angle);
}

}  // namespace fa
