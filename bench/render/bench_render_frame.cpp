// A frame of the busiest page on the GL renderer (Mesa's software rasteriser with two
// threads unless LP_NUM_THREADS says otherwise): the whole frame at 1080 x 1920 with the
// screen image read back every frame, as the desktop window does before it copies the
// image into its own texture (the web page copies the screen on the GPU instead). It is
// measured with the user interface and the 3D view as they were (a page held still before
// the camera), with a text of the interface changed every frame, and with the camera
// turning every frame so that the whole 3D view changes; and the 3D view drawn into the
// scene buffer at its pixel scale (270 x 480). The CPU column is the whole process's
// processor time (the rasteriser's threads too), which other work on the machine
// stretches less than the wall time; with --benchmark_repetitions=N the `min` aggregate is
// the figure least moved by it. FA_BENCH_FRAME_PNG=FILE / FA_BENCH_BUFFER_PNG=FILE write
// the measured pictures; FA_BENCH_PAGE=PAG-XX-YY measures another page.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "engine/components/camera.hpp"
#include "engine/components/ui.hpp"
#include "engine/core/world.hpp"
#include "platform/render/frame_png.hpp"
#include "platform/render/gl_renderer.hpp"
#include "runner/behaviour_types.hpp"
#include "scene_loader/scene_loader.hpp"

namespace {

// The least disturbed of several repetitions (--benchmark_repetitions=N).
double smallest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// The regions of Italy: twenty regions each with a pin and a label, and the page's buttons,
// seen where the app's camera sees a page it follows.
std::string page_name() {
  const char* page = std::getenv("FA_BENCH_PAGE");
  return page ? page : "PAG-17-18";
}

struct PageFrame {
  std::unique_ptr<fa::SceneLoader> loader;
  std::unique_ptr<eng::World> world;
  fa::GlRenderer* gl = nullptr;

  bool open(std::string& error) {
    setenv("LP_NUM_THREADS", "2", 0);
    fa::register_all_types();
    loader = std::make_unique<fa::SceneLoader>(fa::SceneFolder(std::string(FA_SOURCE_DIR) + "/scenes"));
    world = std::make_unique<eng::World>();
    auto r = fa::GlRenderer::create(error);
    if (!r) return false;
    gl = r.get();
    // The map's regions are meshes read from the assets.
    gl->set_asset_folder(std::string(FA_SOURCE_DIR) + "/assets");
    world->platform().set_renderer(std::move(r));
    world->platform().screen().set_size(1080, 1920);
    world->scenes().set_build_list({"splash_screen_4a", "fascicolo4a", "track_demo"});
    world->scenes().set_builder(loader->builder());
    world->scenes().load("fascicolo4a");
    world->step();
    world->platform().tracker().report_status(world->log(), page_name(), eng::TrackingStatus::tracked);
    // Every region's marker shows, each with its label: the map at its busiest.
    if (auto regions = world->find("italia/Regioni"))
      for (eng::SceneObject* region : regions->children())
        if (auto marker = region->child_named("segnaposto")) marker->set_active(true);
    world->run_frames(3);
    return true;
  }
};

PageFrame& page_frame() {
  static PageFrame frame;
  static bool opened = [] {
    std::string error;
    bool ok = frame.open(error);
    if (!ok) std::cerr << "no GL renderer: " << error << "\n";
    return ok;
  }();
  (void)opened;
  return frame;
}

void BM_BusiestPageFrame(benchmark::State& state) {
  PageFrame& f = page_frame();
  if (!f.gl) return state.SkipWithError("no OpenGL ES 3 through EGL");
  for (auto _ : state) {
    f.world->step();
    benchmark::DoNotOptimize(f.gl->screen_image().bytes().data());
  }
  if (const char* png = std::getenv("FA_BENCH_FRAME_PNG")) fa::write_frame_png(f.gl->screen_image(), png);
}
BENCHMARK(BM_BusiestPageFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->ComputeStatistics("min", smallest);

// The page's title says one thing and then another, so that every frame's interface
// differs from the one before.
void BM_BusiestPageFrameUiChanging(benchmark::State& state) {
  PageFrame& f = page_frame();
  if (!f.gl) return state.SkipWithError("no OpenGL ES 3 through EGL");
  auto title = f.world->find("Pagina " + page_name() + "/Titolo");
  if (!title || !title->find<eng::Text>()) return state.SkipWithError("the page has no title text");
  eng::Text& text = *title->find<eng::Text>();
  const std::string said = text.text();
  bool other = false;
  for (auto _ : state) {
    other = !other;
    text.set_text(other ? said + " (2)" : said);
    f.world->step();
    benchmark::DoNotOptimize(f.gl->screen_image().bytes().data());
  }
  text.set_text(said);
}
BENCHMARK(BM_BusiestPageFrameUiChanging)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->ComputeStatistics("min", smallest);

// The app's camera turns a quarter of a degree one way and back, every frame, as a hand
// held device does: the whole 3D view moves, and the screen is drawn again all over.
void BM_BusiestPageFrameViewMoving(benchmark::State& state) {
  PageFrame& f = page_frame();
  if (!f.gl) return state.SkipWithError("no OpenGL ES 3 through EGL");
  eng::Camera* camera = f.world->main_camera();
  if (!camera) return state.SkipWithError("the main scene has no main camera");
  eng::Transform& t = camera->object().transform();
  const eng::Quat held = t.local_rotation();
  bool other = false;
  for (auto _ : state) {
    other = !other;
    t.set_local_rotation(held * glm::angleAxis(glm::radians(other ? 0.25f : -0.25f), eng::Vec3(0, 1, 0)));
    f.world->step();
    benchmark::DoNotOptimize(f.gl->screen_image().bytes().data());
  }
  t.set_local_rotation(held);
}
BENCHMARK(BM_BusiestPageFrameViewMoving)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->ComputeStatistics("min", smallest);

void BM_BusiestPageIntoSceneBuffer(benchmark::State& state) {
  PageFrame& f = page_frame();
  if (!f.gl) return state.SkipWithError("no OpenGL ES 3 through EGL");
  eng::Camera* camera = f.world->main_camera();
  if (!camera) return state.SkipWithError("the main scene has no main camera");
  auto buffer = eng::Asset<eng::RenderTarget>::make(1080 / 4, 1920 / 4, 24);
  buffer->set_name("SceneBuffer");
  buffer->set_filter(eng::FilterMode::point);
  eng::Asset<eng::RenderTarget> before = camera->output_target();
  camera->set_output_target(buffer);
  for (auto _ : state) {
    camera->render();
    benchmark::DoNotOptimize(buffer->bytes().data());
  }
  if (const char* png = std::getenv("FA_BENCH_BUFFER_PNG")) fa::write_frame_png(*buffer, png);
  camera->set_output_target(before);
}
BENCHMARK(BM_BusiestPageIntoSceneBuffer)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->ComputeStatistics("min", smallest);

}  // namespace

BENCHMARK_MAIN();
