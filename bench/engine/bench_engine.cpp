// Costs of the engine's steady paths: a frame of many behaviours, look-ups in a large
// scene, and resuming timed sequences. The "allocs/frame" counter counts heap allocations
// made during the measured frames (the goal is none in a steady frame).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/world.hpp"

// Counting allocations replaces the global allocation functions; GCC cannot see that
// they pair with each other.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }  // NOLINT
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class Ticker : public eng::Behaviour {
 public:
  static constexpr const char* kind = "Ticker";
  int ticks = 0;
  void per_frame() override { ++ticks; }
};

class Waiter : public eng::Behaviour {
 public:
  static constexpr const char* kind = "Waiter";
  eng::Sequence loop() {
    while (true) co_await eng::next_frame();
  }
};

eng::World& world_with_scene(eng::World& w) {
  w.scenes().add_scene("bench", [](eng::World&, eng::Scene&) {});
  w.scenes().load("bench");
  return w;
}

void BM_FramePerBehaviour(benchmark::State& state) {
  eng::World w;
  world_with_scene(w);
  auto& root = w.create_object("root");
  for (int i = 0; i < state.range(0); ++i)
    w.create_object(std::string("b").append(std::to_string(i)), &root).add<Ticker>();
  w.run_frames(3);
  long before = g_allocations;
  long frames = 0;
  for (auto _ : state) {
    w.step();
    ++frames;
  }
  state.counters["allocs/frame"] = double(g_allocations - before) / double(frames);
  state.counters["behaviours"] = double(state.range(0));
}
BENCHMARK(BM_FramePerBehaviour)->Arg(1000);

// A scene of 10,000 objects: 100 groups of 10 panels of 10 labels, every label named
// "Label" like a UI's many labels.
struct BigScene {
  eng::World w;
  BigScene() {
    world_with_scene(w);
    auto& canvas = w.create_object("Canvas");
    for (int g = 0; g < 100; ++g) {
      auto& group = w.create_object("Group" + std::to_string(g), &canvas);
      for (int p = 0; p < 9; ++p) {
        auto& panel = w.create_object("Panel" + std::to_string(p), &group);
        for (int l = 0; l < 10; ++l) w.create_object(l == 9 ? "Label" : "Item" + std::to_string(l), &panel);
      }
    }
  }
};

void BM_FindByName(benchmark::State& state) {
  BigScene s;
  for (auto _ : state) benchmark::DoNotOptimize(s.w.find("Group77").get());
}
BENCHMARK(BM_FindByName);

void BM_FindByPath(benchmark::State& state) {
  BigScene s;
  for (auto _ : state) benchmark::DoNotOptimize(s.w.find("Canvas/Group77/Panel5/Label").get());
}
BENCHMARK(BM_FindByPath);

// A path look-up under a parent with many children: the cost should not grow with them.
// The child looked up is the last one made, behind every other sibling.
void BM_FindByPathFanOut(benchmark::State& state) {
  eng::World w;
  world_with_scene(w);
  auto& fan = w.create_object("Fan");
  long n = state.range(0);
  for (long i = 0; i < n; ++i) w.create_object("Child" + std::to_string(i), &fan);
  std::string path = "Fan/Child" + std::to_string(n - 1);
  for (auto _ : state) benchmark::DoNotOptimize(w.find(path).get());
  state.counters["siblings"] = double(n);
}
BENCHMARK(BM_FindByPathFanOut)->Arg(10)->Arg(1000)->Arg(10000);

void BM_ResumeSequences(benchmark::State& state) {
  eng::World w;
  world_with_scene(w);
  auto& root = w.create_object("root");
  for (int i = 0; i < state.range(0); ++i) {
    auto& b = w.create_object("w", &root).add<Waiter>();
    b.start_sequence(b.loop());
  }
  w.run_frames(3);
  long before = g_allocations;
  long frames = 0;
  for (auto _ : state) {
    w.step();
    ++frames;
  }
  state.counters["allocs/frame"] = double(g_allocations - before) / double(frames);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ResumeSequences)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
