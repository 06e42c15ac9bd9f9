#include "runner/target_names.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "ar/tracking.hpp"

namespace fa {

namespace {

std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& n : names) text += (text.empty() ? "" : ", ") + n;
  return text;
}

// Page index i is the double page whose left page is 3 + 2i.
std::string page_name(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "PAG-%02d-%02d", 3 + 2 * i, 4 + 2 * i);
  return name;
}

}  // namespace

std::string target_names_message(const std::string& folder, const std::vector<std::string>& files) {
  std::vector<std::string> strangers, missing, stems;
  for (const auto& file : files) {
    stems.push_back(std::filesystem::path(file).stem().string());
    if (tracking::page_index(stems.back()) < 0) strangers.push_back(file);
  }
  for (int i = 0; i < tracking::kPageCount; ++i) {
    const std::string page = page_name(i);
    if (std::find(stems.begin(), stems.end(), page) == stems.end()) missing.push_back(page);
  }
  std::string message;
  const std::string where = "fascicolo-ar: --targets " + folder + ": ";
  if (!strangers.empty())
    message += where +
               "no page target is named like these images, so they will never show a lesson: " + listed(strangers) +
               " (name each image after its page: PAG-03-04.png ... PAG-39-40.png)\n";
  if (strangers.size() == files.size() && !files.empty())
    message += where + "none of its images names a page target: no page will be recognised\n";
  else if (!missing.empty())
    message += where + "no image for " + listed(missing) + ": those pages will not be recognised\n";
  return message;
}

}  // namespace fa
