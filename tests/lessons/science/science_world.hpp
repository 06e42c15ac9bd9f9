#pragma once
// Shared by the science tests: a test world with the science behaviours registered (clips
// drive behaviour fields through the registry), frame stepping to a time, and the dumped
// state of a behaviour.
#include <ostream>
#include <string>

#include "engine/core/registry.hpp"
#include "lessons/science/register_science.hpp"
#include "support/scene_builder.hpp"

namespace test {

class ScienceWorld : public TestWorld {
 public:
  explicit ScienceWorld(eng::WorldOptions options = {}) : TestWorld(options) {
    static const bool registered = (fa::register_science(eng::Registry::global()), true);
    (void)registered;
  }
  // Runs frames until the last frame run is at `seconds` of app time (or later).
  void run_until(double seconds) {
    while (world.frame() == 0 || world.time() < seconds - 1e-9) world.step();
  }
  // A field of a behaviour as its dump shows it (private state included).
  static eng::Json state(const eng::Component& c, const std::string& field) {
    return eng::Registry::global().dump(c).at(field);
  }
};

}  // namespace test

// Readable failure messages for vectors and colours.
namespace glm {
template <length_t L, class T, qualifier Q>
void PrintTo(const vec<L, T, Q>& v, std::ostream* os) {
  *os << "(";
  for (length_t i = 0; i < L; ++i) *os << (i ? ", " : "") << v[i];
  *os << ")";
}
}  // namespace glm
namespace eng {
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace eng
