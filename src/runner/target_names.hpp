#pragma once
// What a folder of page images (--targets) lacks: images named after no page target, which
// no page will ever react to, and page targets with no image, which are never recognised.
#include <string>
#include <vector>

namespace fa {

// The message for the images of a folder, by file name (empty when every image names a page
// target and every page target has one).
std::string target_names_message(const std::string& folder, const std::vector<std::string>& files);

}  // namespace fa
