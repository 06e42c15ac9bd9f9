#include "runner/script_files.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/platform/file_checks.hpp"

namespace fa {

namespace fs = std::filesystem;

std::vector<Command> load_script(const fs::path& file, const std::string& label, bool started) {
  std::ifstream in(file, std::ios::binary);
  if (!in || eng::is_folder(file)) throw ScriptError(label + ": cannot read the script");
  std::stringstream text;
  text << in.rdbuf();
  return parse_script(text.str(), label, started);
}

std::vector<Command> load_tour(const fs::path& tour_dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(tour_dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".session") files.push_back(entry.path());
  if (files.empty()) throw ScriptError(tour_dir.string() + ": no tour (*.session files)");
  std::sort(files.begin(), files.end());
  std::vector<Command> all;
  for (auto& f : files) {
    bool started = std::any_of(all.begin(), all.end(),
                               [](const Command& c) { return std::holds_alternative<cmd::Start>(c.action); });
    auto part = load_script(f, "tour/" + f.filename().string(), started);
    all.insert(all.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
  }
  return all;
}

}  // namespace fa
