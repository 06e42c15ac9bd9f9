#pragma once
// Keeps the device camera in continuous autofocus while the tracker runs: once the tracker
// has started the camera, and again each time the app comes back from a pause.
#include "engine/core/behaviour.hpp"

namespace eng {
class Registry;
}

namespace fa {

class CameraFocusController : public eng::Behaviour {
 public:
  static constexpr const char* kind = "CameraFocusController";

  void start_up() override;

 private:
  void OnTrackerStarted();
  void OnPaused(bool paused);
};

void register_CameraFocusController(eng::Registry& r);

}  // namespace fa
