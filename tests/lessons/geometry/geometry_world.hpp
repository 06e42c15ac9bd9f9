#pragma once
// Shared by the geometry tests: a test world with the geometry behaviours registered.
#include "lessons/geometry/register_geometry.hpp"
#include "support/scene_builder.hpp"

namespace test {

class GeometryWorld : public TestWorld {
 public:
  GeometryWorld() { register_once<fa::register_geometry>(); }
};

}  // namespace test
