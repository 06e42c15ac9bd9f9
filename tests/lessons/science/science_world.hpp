#pragma once
// Shared by the science tests: a test world with the science behaviours registered (clips
// drive behaviour fields through the registry).
#include "lessons/science/register_science.hpp"
#include "support/scene_builder.hpp"

namespace test {

class ScienceWorld : public TestWorld {
 public:
  explicit ScienceWorld(eng::WorldOptions options = {}) : TestWorld(options) { register_once<fa::register_science>(); }
};

}  // namespace test
