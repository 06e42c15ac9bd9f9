#pragma once
// A loaded scene (its name, build index and root objects) and the asynchronous load of one.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class SceneObject;

// A loaded scene: its root objects in order. Objects of a scene that has not been
// activated yet (still being built) count as inactive.
struct Scene {
  std::string name;
  int build_index = -1;
  std::vector<SceneObject*> roots;
  double load_time = 0;
  bool activated = false;
};

// The asynchronous load of a scene: progress grows from 0 to 1 over its duration; it is
// done once the scene has been activated.
struct AsyncOperation {
  std::string scene;
  double start = 0;
  double duration = 0;
  const double* clock = nullptr;
  bool done = false;
  float progress() const;
};

}  // namespace eng
