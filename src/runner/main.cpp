// The program `fascicolo-ar`: the app run headless with session scripts, and the
// image-target tracker tool when the build has it.
#include <filesystem>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "runner/program.hpp"

#if FA_HAVE_TRACKER
#include "runner/tracker_tool/tracker_tool.hpp"
#endif

namespace {

int run(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "tracker") {
#if FA_HAVE_TRACKER
    return fa::tracker::tracker_tool_main(argc, argv);
#else
    std::cerr << "fascicolo-ar: this build has no tracker tool (it needs libopencv-dev)\n";
    return 2;
#endif
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return fa::run_program(args, ec ? std::filesystem::path(argv[0]) : self, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  // Inputs are checked against limits before they are read, so running out of memory means
  // an input too large for this machine all the same: say so rather than abort.
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cout.flush();
    std::cerr << "fascicolo-ar: out of memory: an input is too large for this machine\n";
    return 2;
  }
}
