#pragma once
// Shared by the geometry tests: a test world with the geometry behaviours registered and
// the dumped state of a behaviour.
#include <string>

#include "engine/core/registry.hpp"
#include "lessons/geometry/register_geometry.hpp"
#include "support/scene_builder.hpp"

namespace test {

class GeometryWorld : public TestWorld {
 public:
  GeometryWorld() {
    static const bool registered = (fa::register_geometry(eng::Registry::global()), true);
    (void)registered;
  }
  // A field of a behaviour as its dump shows it (private state included).
  static eng::Json state(const eng::Component& c, const std::string& field) {
    return eng::Registry::global().dump(c).at(field);
  }
};

}  // namespace test
