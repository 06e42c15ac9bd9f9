#include "ar/CameraFocusController.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void CameraFocusController::start_up() {
  auto& tracker = world().platform().tracker();
  tracker.register_started(*this, [this] { OnTrackerStarted(); });
  tracker.register_paused(*this, [this](bool paused) { OnPaused(paused); });
}

// A camera that refuses the mode keeps its own; there is nothing better to fall back to.
void CameraFocusController::OnTrackerStarted() {
  world().platform().tracker().set_focus_mode(eng::FocusMode::continuous_auto);
}

// Coming back from a pause the camera may have reset its focus mode.
void CameraFocusController::OnPaused(bool paused) {
  if (!paused) world().platform().tracker().set_focus_mode(eng::FocusMode::continuous_auto);
}

void register_CameraFocusController(eng::Registry& r) { r.add<CameraFocusController>(); }

}  // namespace fa
