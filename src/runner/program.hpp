#pragma once
// The program `fascicolo-ar`: reads the command line, checks every scene of the build
// list, sets up the World with the real backends it has and plays a session script (or
// the built-in tour). Returns the exit status: 0 all held, 1 a check failed, 2 a bad
// command line, scene or script.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace fa {

int run_program(const std::vector<std::string>& args, const std::filesystem::path& executable, std::ostream& out,
                std::ostream& err);

// "scenes" next to the program when there is one, else the source tree's.
std::filesystem::path default_scenes_dir(const std::filesystem::path& executable);

}  // namespace fa
