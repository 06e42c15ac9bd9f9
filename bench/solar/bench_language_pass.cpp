// The planet menu's language pass runs every frame: with every group of the menu shown it
// makes twelve group look-ups and writes thirty-three labels. Goal: under 10 µs a pass.
#include <benchmark/benchmark.h>

#include "lessons/solar/planet_menu.hpp"

namespace {

void run(benchmark::State& state, bool italian) {
  test::TestWorld t;
  test::PlanetMenu m{t};
  m.show("Canvas_Pianeti/I Pianeti");
  for (const std::string& k : test::menu_keys()) m.show(test::card_path(k));
  m.holder->lingua_it_pianeti = italian;
  t.frames(1);
  for (auto _ : state) m.pass->per_frame();
  if (!t.world.log().lines().empty()) state.SkipWithError("the pass logged an error");
}

void BM_LanguagePassItalian(benchmark::State& state) { run(state, true); }
void BM_LanguagePassEnglish(benchmark::State& state) { run(state, false); }

}  // namespace

BENCHMARK(BM_LanguagePassItalian)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LanguagePassEnglish)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
