/*
 * Prints the closing lines of a tour run from a filled-in TourReport. print_tour_summary writes
 * the sentences in order and leaves the layout to small helpers: captions are wrapped to a fixed
 * width, and each file gets one line with its relative name, its size if it is a readable PNG, and
 * a meaning looked up by file name.
 */
#include "runner/tour_summary.hpp"

#include <cstdio>
#include <map>

#include "platform/system/png_codec.hpp"

namespace fa {

namespace {

namespace fs = std::filesystem;

constexpr size_t kWidth = 100;

// What the app's own files are, by name.
const std::map<std::string, std::string>& file_meanings() {
  static const std::map<std::string, std::string> meanings = {
      {"SavedScreen.png", "the screenshot button's capture of the framed block of the screen"},
      {"PictureShare.png", "the snapshot button's picture of the main camera, without the menu"},
  };
  return meanings;
}

std::string seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", s);
  return text;
}

// Decodes the picture to learn its size, such as "640 x 480, ". A file that cannot be decoded
// gives an empty text, so its line starts straight with the meaning.
std::string png_size(const fs::path& file) {
  DecodedPng png;
  std::string error;
  if (!decode_png_file(file.string(), png, error)) return "";
  return std::to_string(png.width) + " x " + std::to_string(png.height) + ", ";
}

// `words` after `lead`, wrapped at kWidth columns under an indent.
void print_wrapped(std::ostream& out, const std::string& lead, const std::vector<std::string>& words) {
  std::string line = lead;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string word = words[i] + (i + 1 < words.size() ? ";" : ".");
    // The 1 is the joining space: a 90-byte line takes a 9-byte word to reach exactly 100, while
    // 10 bytes start a new line. A line of two characters is the bare indent, so a word too long
    // for the width is put there whole instead of leaving a blank line first.
    if (line.size() + 1 + word.size() > kWidth && line.size() > 2) {
      out << line << "\n";
      line = "  ";
    } else if (line.size() > 2) {
      line += " ";
    }
    line += word;
  }
  out << line << "\n";
}

void print_file(std::ostream& out, const std::string& name, const std::string& meaning) {
  char padded[32];
  std::snprintf(padded, sizeof padded, "  %-19s ", name.c_str());
  out << padded << meaning << "\n";
}

std::string relative_name(const std::string& file, const fs::path& dir) {
  std::error_code ec;
  fs::path rel = fs::relative(file, dir, ec);
  // A file outside `dir` would come out as "../...", so it keeps the name it was given, as it does
  // when no relative path can be found.
  return ec || rel.empty() || *rel.begin() == ".." ? file : rel.string();
}

}  // namespace

void print_tour_summary(std::ostream& out, const TourReport& r) {
  std::error_code ec;
  const fs::path folder = fs::absolute(r.out, ec);
  out << "The tour played " << r.script_lines << " script lines (" << seconds(r.app_seconds)
      << " of the app's time) in " << seconds(r.wall_seconds) << "; all " << r.checks << " checks held.\n";
  if (!r.pictures.empty()) print_wrapped(out, "It showed:", r.pictures);
  out << "It left in " << (ec ? r.out : folder).string() << ":\n";
  for (const auto& file : r.files) {
    const std::string name = relative_name(file, r.out);
    auto meaning = file_meanings().find(fs::path(file).filename().string());
    print_file(out, name, png_size(file) + (meaning == file_meanings().end() ? "written by the app" : meaning->second));
  }
  if (r.contact_sheet)
    print_file(
        out, "contact-sheet.png",
        "one picture of each of the " + std::to_string(r.pictures.size()) + " views above, as the app drew them");
  if (r.log)
    out << "The trace (every script line with its time, and the app's log lines under it) is in " << *r.log
        << "; --verbose prints it here.\n";
  else
    out << "For the trace (every script line with its time, and the app's log lines under it): --verbose, or --log "
           "FILE.\n";
}

}  // namespace fa
