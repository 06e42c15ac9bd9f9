/*
 * Swaps the world's platform services for ones backed by the desktop, as the options ask. URL
 * opening and the renderer's asset folder are set up first, then the camera, whose outcome is the
 * result. A camera brings three things together: the tracker, the background picture the GL
 * renderer pulls from that tracker, and the camera service. Builds without the tracker or the
 * renderer drop the matching parts.
 */
#include "runner/devices.hpp"

#include "engine/components/texture.hpp"
#include "engine/core/world.hpp"
#include "platform/system/url_opener.hpp"
#include "runner/options.hpp"
#include "runner/target_names.hpp"

#if FA_HAVE_TRACKER
#include <opencv2/imgproc.hpp>

#include "platform/camera/desktop_cameras.hpp"
#include "platform/tracker/camera_tracker.hpp"
#include "platform/tracker/target_database.hpp"
#endif
#if FA_HAVE_RENDER
#include "platform/render/gl_renderer.hpp"
#endif

namespace fa {

namespace {

#if FA_HAVE_TRACKER && FA_HAVE_RENDER
// The tracker's latest camera picture as an image the renderer can draw (bottom row first).
GlRenderer::BackgroundSource background_of(const CameraTracker& tracker) {
  // Shared by the copies of the returned function, so one texture is refilled for each picture.
  // The function keeps a reference to the tracker, which must therefore outlive its use by the
  // renderer.
  auto image = std::make_shared<eng::Asset<eng::Texture>>();
  return [&tracker, image]() -> eng::Asset<eng::Texture> {
    const cv::Mat& bgr = tracker.last_color_frame();
    if (bgr.empty()) return nullptr;
    // A new texture is made on the first picture and whenever the camera's picture size changes.
    if (!*image || (*image)->width() != bgr.cols || (*image)->height() != bgr.rows)
      *image = eng::Asset<eng::Texture>::make(bgr.cols, bgr.rows, eng::PixelFormat::rgba32);
    cv::Mat rgba;
    cv::cvtColor(bgr, rgba, cv::COLOR_BGR2RGBA);
    // OpenCV stores the top row first, while the renderer's image wants the bottom row first.
    cv::flip(rgba, rgba, 0);
    std::copy(rgba.data, rgba.data + rgba.total() * 4, (*image)->mutable_bytes().begin());
    (*image)->apply();
    return *image;
  };
}
#endif

#if FA_HAVE_TRACKER
void report_target_names(const std::string& folder, std::ostream& err) {
  std::vector<std::string> names;
  try {
    for (const auto& image : tracker::target_images(folder)) names.push_back(image.filename().string());
  } catch (const tracker::TargetDatabaseError&) {
    return;  // the tracker says what is wrong with the folder
  }
  err << target_names_message(folder, names);
}
#endif

bool install_camera(eng::World& world, const ProgramOptions& o, const std::filesystem::path& assets,
                    eng::RenderBackend* gl, std::ostream& err) {
#if FA_HAVE_TRACKER
  std::string targets = o.targets ? *o.targets : (assets / "pages").string();
  report_target_names(targets, err);
  try {
    auto tracker = make_camera_tracker(*o.camera, targets);
#if FA_HAVE_RENDER
    // Done before the tracker is moved into the platform; the move hands over the pointer, not the
    // object, so the captured reference still holds.
    if (auto* renderer = dynamic_cast<GlRenderer*>(gl))
      renderer->set_background_source(background_of(*tracker), float(tracker::TrackerOptions{}.recognition.hfov_deg));
#else
    (void)gl;
#endif
    world.platform().set_tracker(std::move(tracker));
  } catch (const std::exception& e) {
    err << "fascicolo-ar: " << e.what() << "; the app runs on without a camera feed\n";
    return false;
  }
  // Reached when the tracker was made and installed; after a failure the world keeps the camera
  // service it had.
  world.platform().set_cameras(make_desktop_cameras(*o.camera));
  return true;
#else
  (void)world;
  (void)o;
  (void)assets;
  (void)gl;
  err << "fascicolo-ar: this build has no camera input (it needs libopencv-dev); the app runs on without a camera "
         "feed\n";
  return false;
#endif
}

}  // namespace

bool install_devices(eng::World& world, const ProgramOptions& o, const std::filesystem::path& assets,
                     eng::RenderBackend* gl, std::ostream& err) {
  if (o.open_urls) {
    // The application service is replaced whole, so its settings are carried over.
    auto& old = world.platform().application();
    // `old` refers to the service about to be replaced, so its settings are read before
    // set_application.
    auto opener = std::make_unique<UrlOpener>(true);
    opener->set_data_paths(old.data_path(), old.persistent_data_path());
    opener->set_mobile(old.mobile());
    opener->set_report([&world](const std::string& line) { world.log().warning(line); });
    world.platform().set_application(std::move(opener));
  }
#if FA_HAVE_RENDER
  if (auto* renderer = dynamic_cast<GlRenderer*>(gl)) renderer->set_asset_folder(assets);
#endif
  return o.camera && install_camera(world, o, assets, gl, err);
}

}  // namespace fa
