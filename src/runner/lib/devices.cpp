/*
 * Connects the World's platform to the desktop's real devices, as far as the options ask for it.
 * The application service is exchanged first when URLs are to be opened; the camera follows,
 * feeding the page tracker and the live view where the build has a tracker.
 */
#include "runner/lib/devices.hpp"

#include "engine/core/world.hpp"
#include "platform/desktop/desktop_cameras.hpp"
#include "platform/url_opener.hpp"
#include "runner/lib/options.hpp"
#ifdef FA_HAVE_CAMERA_TRACKER
#include "platform/ar_camera/camera_tracker.hpp"
#endif

namespace fa {

namespace {

void install_camera(eng::World& world, const ProgramOptions& o, const std::filesystem::path& assets,
                    std::ostream& err) {
#ifdef FA_HAVE_CAMERA_TRACKER
  std::string targets = o.targets ? *o.targets : (assets / "pages").string();
  try {
    world.platform().set_tracker(make_camera_tracker(*o.camera, targets));
  } catch (const std::exception& e) {
    err << "fascicolo-ar: " << e.what() << "; the app runs on without a camera feed\n";
    // Leaves before set_cameras, so a tracker that cannot be made also means no live view.
    return;
  }
#else
  (void)assets;
  err << "fascicolo-ar: this build has no page tracker; the camera only feeds the live view\n";
#endif
  world.platform().set_cameras(make_desktop_cameras(*o.camera));
}

}  // namespace

void install_devices(eng::World& world, const ProgramOptions& o, const std::filesystem::path& assets,
                     std::ostream& err) {
  if (o.open_urls) {
    // The application service is replaced whole, so its settings are carried over.
    auto& old = world.platform().application();
    // The settings are read through `old` before set_application replaces the service it refers
    // to.
    auto opener = std::make_unique<UrlOpener>(true);
    opener->set_data_paths(old.data_path(), old.persistent_data_path());
    opener->set_mobile(old.mobile());
    world.platform().set_application(std::move(opener));
  }
  if (o.camera) install_camera(world, o, assets, err);
}

}  // namespace fa
