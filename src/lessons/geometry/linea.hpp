#pragma once
// An animated glowing wave: a line of a fixed number of points moving like a sine wave
// along the world X axis, coloured from `c1` at its start to `c2` at its end.
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace eng {
class Registry;
}  // namespace eng

namespace fa {

class linea : public eng::Behaviour {
 public:
  static constexpr const char* kind = "linea";

  eng::Color c1{1, 0.92156863f, 0.015686275f, 1};
  eng::Color c2{1, 0, 0, 1};
  int lengthOfLineRenderer = 20;

  void start_up() override;
  void per_frame() override;
};

void register_linea(eng::Registry& r);

}  // namespace fa
