#pragma once
// The desktop's real devices behind the platform services: a camera input feeding the page
// tracker and the live camera view, and the system's browser for URLs.
#include <filesystem>
#include <ostream>

namespace eng {
class World;
class RenderBackend;
}  // namespace eng

namespace fa {

struct ProgramOptions;

// Installs what the options ask for. A camera input that cannot be opened is reported on
// `err` and the app runs on without a feed. With a GL renderer (`gl`), the camera's
// picture is drawn behind the main camera's view. True when a camera feeds the app.
bool install_devices(eng::World& world, const ProgramOptions& o, const std::filesystem::path& assets,
                     eng::RenderBackend* gl, std::ostream& err);

}  // namespace fa
