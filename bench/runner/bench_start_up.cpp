// Start-up of the program as a user meets it: `fascicolo-ar` started headless on a session
// that opens the app and runs its first frame, until it exits. Its peak resident memory
// is the "peak MiB" counter, and the processor time it took the "cpu ms" counter (which
// waiting for a busy machine's processors does not lengthen). FA_BENCH_PROGRAM=PATH
// measures another build of the program.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string program() {
  const char* other = std::getenv("FA_BENCH_PROGRAM");
  return other ? other : FA_PROGRAM;
}

struct Run {
  long peak_kib = 0;
  double cpu_ms = 0;
};

double ms_of(const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; }

// Runs the program to its end; its exit status, with its peak memory and processor time.
int run(const std::vector<std::string>& args, Run& out) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return -1;
  out.peak_kib = usage.ru_maxrss;
  out.cpu_ms = ms_of(usage.ru_utime) + ms_of(usage.ru_stime);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_HeadlessStartUpToTheFirstFrame(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("fa_bench_start_up_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "first_frame.session") << "start\nframe\n";
  const std::vector<std::string> args{
      program(), "--quiet", "--session", (dir / "first_frame.session").string(), "--out", (dir / "out").string()};
  long most_kib = 0;
  double cpu_ms = 0;
  for (auto _ : state) {
    Run r;
    if (run(args, r) != 0) {
      state.SkipWithError("the program did not run the session");
      break;
    }
    most_kib = std::max(most_kib, r.peak_kib);
    cpu_ms += r.cpu_ms;
  }
  state.counters["peak MiB"] = double(most_kib) / 1024.0;
  state.counters["cpu ms"] = state.iterations() ? cpu_ms / double(state.iterations()) : 0;
  fs::remove_all(dir);
}
BENCHMARK(BM_HeadlessStartUpToTheFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
