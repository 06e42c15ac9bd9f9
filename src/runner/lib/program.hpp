#pragma once
// The program `fascicolo-ar`: reads the command line, checks every scene of the build
// list, sets up the World with the real backends it has and plays a session script (or
// the built-in tour). Returns the exit status: 0 all held, 1 a check failed, 2 a bad
// command line, scene or script.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "runner/lib/script.hpp"

namespace fa {

int run_program(const std::vector<std::string>& args, const std::filesystem::path& executable, std::ostream& out,
                std::ostream& err);

// Registers the engine's components and every subsystem's behaviours (idempotent).
void register_all_types();

// "scenes" next to the program when there is one, else the source tree's.
std::filesystem::path default_scenes_dir(const std::filesystem::path& executable);

// The tour: every tour/*.session beside the scenes folder, in name order, as one script.
std::vector<Command> load_tour(const std::filesystem::path& tour_dir);

// Reads and parses a script file; throws ScriptError.
std::vector<Command> load_script(const std::filesystem::path& file, const std::string& label, bool started = false);

}  // namespace fa
