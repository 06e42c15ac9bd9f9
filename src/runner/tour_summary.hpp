#pragma once
// The few lines the tour prints when it ends: what it showed, how long it took, which
// files it left and where, and how to see its trace.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace fa {

struct TourReport {
  std::vector<std::string> pictures;  // captions, in the order they were taken
  size_t script_lines = 0, checks = 0;
  double app_seconds = 0, wall_seconds = 0;
  std::filesystem::path out;       // the output folder
  std::vector<std::string> files;  // the app wrote, in order
  bool contact_sheet = false;      // written into `out`
  std::optional<std::string> log;  // the file the trace went to
};

void print_tour_summary(std::ostream& out, const TourReport& report);

}  // namespace fa
