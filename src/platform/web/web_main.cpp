// The app in a web page: the same engine, scenes and behaviours as the desktop program,
// with the browser's camera, canvas, pointer and sound behind the platform services. The
// page preloads the scenes, the assets, the page database and the fonts (web_page.hpp).
#include <emscripten/emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <thread>

#include <opencv2/core.hpp>

#include "engine/core/world.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/system/png_codec.hpp"
#include "platform/web/web_audio.hpp"
#include "platform/web/web_camera.hpp"
#include "platform/web/web_frame_loop.hpp"
#include "platform/web/web_page.hpp"
#include "platform/web/web_services.hpp"
#include "platform/web/web_tracker.hpp"
#include "runner/behaviour_types.hpp"
#include "scene_loader/build_list.hpp"
#include "scene_loader/scene_loader.hpp"

namespace {

using namespace fa;

// The searches share their matching and checks out among OpenCV's threads; a phone has 4
// to 8 cores. OpenCV keeps its worker threads for the whole run (one fewer than this: the
// thread that asks works too); the tracker's thread and its background search need threads
// of the page's pool too, so OpenCV takes fewer than the pool holds (the main thread never
// waits on the tracker, but the tracker waits on OpenCV's workers).
constexpr int kMaxOpenCvThreads = 4;
constexpr int kFirstSearchFeatures = 500;

int default_opencv_threads() {
  int cores = int(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, kMaxOpenCvThreads);
}

// The page's parameter `name` when it is a whole number from `low` to `high`, else `fallback`.
int query_number(const char* name, int low, int high, int fallback) {
  // clang-format off
  double v = EM_ASM_DOUBLE({
    const text = new URLSearchParams(location.search).get(UTF8ToString($0));
    return text === null ? NaN : Number(text);
  }, name);
  // clang-format on
  if (!(v >= low && v <= high) || v != double(int(v))) return fallback;
  return int(v);
}

bool query_flag(const char* name) {
  // clang-format off
  return EM_ASM_INT({ return new URLSearchParams(location.search).get(UTF8ToString($0)) === "1" ? 1 : 0; }, name) != 0;
  // clang-format on
}

void set_up_platform(eng::World& world) {
  auto& platform = world.platform();
  platform.set_codec(std::make_unique<PngCodec>());
  platform.set_application(std::make_unique<web::WebApplication>());
  platform.set_files(std::make_unique<web::WebFiles>());
  platform.application().set_data_paths(web::kCapturesDir, web::kCapturesDir);
  platform.application().set_mobile(query_flag("mobile"));
  platform.screen().set_size(1080, 1920);
  platform.set_cameras(std::make_unique<web::WebCameras>());
  platform.set_audio(std::make_unique<web::WebAudio>(web::kAssetsDir));
}

GlRenderer* install_renderer(eng::World& world) {
  std::string why;
  auto gl = GlRenderer::create(why);
  if (!gl) {
    std::cerr << "fascicolo-ar: no WebGL 2 renderer (" << why << ")\n";
    return nullptr;
  }
  GlRenderer* r = gl.get();
  r->set_asset_folder(web::kAssetsDir);
  world.platform().set_renderer(std::move(gl));
  return r;
}

// The camera picture the tracker last reported on, drawn behind the main camera's view.
GlRenderer::BackgroundSource camera_background() {
  auto image = std::make_shared<eng::Asset<eng::Texture>>();
  auto shown = std::make_shared<uint64_t>(0);
  return [image, shown]() -> eng::Asset<eng::Texture> {
    std::shared_ptr<const web::Picture> p = web::camera_pictures().shown();
    if (!p) return nullptr;
    if (*shown == p->sequence()) return *image;
    *shown = p->sequence();
    if (!*image || (*image)->width() != p->width() || (*image)->height() != p->height())
      *image = eng::Asset<eng::Texture>::make(p->width(), p->height(), eng::PixelFormat::rgba32);
    const std::vector<uint8_t>& rgba = p->rgba_bottom_up();
    std::copy(rgba.begin(), rgba.end(), (*image)->mutable_bytes().begin());
    (*image)->apply();
    return *image;
  };
}

web::WebTracker* install_tracker(eng::World& world, GlRenderer* gl) {
  if (gl) gl->set_background_source(camera_background());
  tracker::TrackerOptions options;
  // A live camera: searches run beside the following of the pages, which goes on at the
  // camera's pace.
  options.background_search = true;
  // Fewer features for a search's first try than on the desktop: in WebAssembly that try
  // found the page in a third of the time (the retries with more features stay for views
  // it does not find).
  options.recognition.frame_features = kFirstSearchFeatures;
  // Settings to try on a phone (README).
  options.recognition.frame_features = query_number("features", 100, 3000, options.recognition.frame_features);
  int side = query_number("side", 160, 1280, options.max_frame.width);
  options.max_frame = cv::Size(side, side * 3 / 4);
  // Before anything runs OpenCV: a page database built from the images shares the work out
  // on the main thread, and more workers than the pool holds would never start.
  cv::setNumThreads(query_number("threads", 1, kMaxOpenCvThreads, default_opencv_threads()));
  auto tracker = std::make_unique<web::WebTracker>(options);
  web::WebTracker* t = tracker.get();
  world.platform().set_tracker(std::move(tracker));
  return t;
}

}  // namespace

int main() {
  register_all_types();
  static SceneLoader loader(SceneFolder(web::kScenesDir, web::kAssetsDir));
  std::vector<std::string> build;
  try {
    build = read_build_list(loader.folder());
    for (auto& name : build) loader.check(name);
  } catch (const SceneError& e) {
    std::cerr << "fascicolo-ar: " << e.what() << "\n";
    return 2;
  }
  static eng::World world(eng::WorldOptions{});
  set_up_platform(world);
  GlRenderer* gl = install_renderer(world);
  web::WebTracker* tracker = install_tracker(world, gl);
  world.scenes().set_build_list(build);
  world.scenes().set_builder(loader.builder());
  world.log().set_sink([](const eng::Log::Line& line) {
    const char* level = line.level == eng::LogLevel::error     ? "error: "
                        : line.level == eng::LogLevel::warning ? "warning: "
                                                               : "";
    std::cout << "    | " << level << line.text << "\n";
  });
  if (!world.scenes().load(0)) {
    std::cerr << "fascicolo-ar: the start scene did not load\n";
    return 2;
  }
  static web::FrameLoop loop(world, gl);
  // The page database takes a moment to load: the start screen shows first.
  loop.after_first_frame([tracker] { tracker->load_database(); });
  loop.start();
  return 0;
}
