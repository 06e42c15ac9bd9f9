#pragma once
// Session scripts read from files: one script, or the built-in tour.
#include <filesystem>
#include <string>
#include <vector>

#include "runner/script.hpp"

namespace fa {

// The tour: every tour/*.session beside the scenes folder, in name order, as one script.
std::vector<Command> load_tour(const std::filesystem::path& tour_dir);

// Reads and parses a script file; throws ScriptError.
std::vector<Command> load_script(const std::filesystem::path& file, const std::string& label, bool started = false);

}  // namespace fa
