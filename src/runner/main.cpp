// The program `fascicolo-ar`: the app run headless with session scripts, and the
// image-target tracker tool when the build has it.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "runner/lib/program.hpp"

#ifdef FA_HAVE_TRACKER_TOOL
int tracker_tool_main(int argc, char** argv);
#endif

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "tracker") {
#ifdef FA_HAVE_TRACKER_TOOL
    return tracker_tool_main(argc, argv);
#else
    std::cerr << "fascicolo-ar: this build has no tracker tool (configure with -DFA_TRACKER=ON)\n";
    return 2;
#endif
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return fa::run_program(args, ec ? std::filesystem::path(argv[0]) : self, std::cout, std::cerr);
}
