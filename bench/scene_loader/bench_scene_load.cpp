// Loading the main scene "fascicolo4a" from its files (the scene, its includes and asset
// tables) into a fresh World: goal under 20 ms. Also the start scene, for comparison.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "runner/behaviour_types.hpp"
#include "scene_loader/scene_loader.hpp"

namespace {

void load_scene(benchmark::State& state, const char* name) {
  fa::register_all_types();
  fa::SceneLoader loader{fa::SceneFolder(std::filesystem::path(FA_SOURCE_DIR) / "scenes")};
  for (auto _ : state) loader.check(name);
}

void BM_LoadMainScene(benchmark::State& state) { load_scene(state, "fascicolo4a"); }
void BM_LoadStartScene(benchmark::State& state) { load_scene(state, "splash_screen_4a"); }

BENCHMARK(BM_LoadMainScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStartScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
