#include "runner/script_files.hpp"

#include <algorithm>
#include <fstream>
#include <string_view>

#include "engine/platform/file_checks.hpp"

namespace fa {

namespace fs = std::filesystem;

namespace {

// Sessions are a few hundred short lines. The limits keep a wrong file (a device that never
// ends, a video given by mistake) from filling the memory before the parser sees it.
constexpr size_t kMaxScriptBytes = size_t(4) << 20;
constexpr size_t kMaxLineBytes = 4096;

// The start of a line for a message, its control characters shown as '?'.
std::string line_start(std::string_view line) {
  std::string shown;
  for (char c : line.substr(0, 40)) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  return shown + "...";
}

void check_line_lengths(std::string_view text, const std::string& label) {
  int number = 1;
  for (size_t start = 0; start < text.size(); ++number) {
    const size_t end = std::min(text.find('\n', start), text.size());
    if (end - start > kMaxLineBytes)
      throw ScriptError(label + ":" + std::to_string(number) + ": the line is longer than " +
                        std::to_string(kMaxLineBytes) + " characters: " + line_start(text.substr(start)));
    start = end + 1;
  }
}

}  // namespace

std::vector<Command> load_script(const fs::path& file, const std::string& label, bool started) {
  std::ifstream in(file, std::ios::binary);
  if (!in || eng::is_folder(file)) throw ScriptError(label + ": cannot read the script");
  // One byte more than allowed tells a script at the limit from a longer one.
  std::string text(kMaxScriptBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxScriptBytes)
    throw ScriptError(label + ": the script is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB");
  check_line_lengths(text, label);
  return parse_script(text, label, started);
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
