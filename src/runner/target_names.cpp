/*
 * Compares the image names of a targets folder with the booklet's pages and words the
 * disagreements as warnings, one line each. The text is empty when every image names a page and
 * every page has an image.
 */
#include "runner/target_names.hpp"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "app/booklet.hpp"

namespace fa {

namespace {

std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& n : names) text += (text.empty() ? "" : ", ") + n;
  return text;
}

}  // namespace

std::string target_names_message(const std::string& folder, const std::vector<std::string>& files) {
  std::vector<std::string> strangers, missing, stems;
  for (const auto& file : files) {
    // Only the stem counts: "x/PAG-03-04.png" is compared as "PAG-03-04".
    stems.push_back(std::filesystem::path(file).stem().string());
    if (booklet::page_index(stems.back()) < 0) strangers.push_back(file);
  }
  for (std::string_view page : booklet::kPages)
    if (std::find(stems.begin(), stems.end(), page) == stems.end()) missing.emplace_back(page);
  std::string message;
  const std::string where = "fascicolo-ar: --targets " + folder + ": ";
  if (!strangers.empty())
    message += where +
               "no page target is named like these images, so they will never show a lesson: " + listed(strangers) +
               " (name each image after its page: PAG-03-04.png ... PAG-39-40.png)\n";
  // When no image fits, one line replaces the list of all pages. An empty folder also has equal
  // sizes, 0 and 0; the second test sends it to that list instead.
  if (strangers.size() == files.size() && !files.empty())
    message += where + "none of its images names a page target: no page will be recognised\n";
  else if (!missing.empty())
    message += where + "no image for " + listed(missing) + ": those pages will not be recognised\n";
  return message;
}

}  // namespace fa
