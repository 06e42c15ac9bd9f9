// The program `fascicolo-ar`: the app run headless with session scripts, and the
// image-target tracker tool when the build has it.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "runner/program.hpp"

#if FA_HAVE_TRACKER
#include "runner/tracker_tool/tracker_tool.hpp"
#endif

int main(int argc, char** argv) {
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
