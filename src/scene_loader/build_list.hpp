#pragma once
// The build list, scenes/build.json: {"scenes": [names in build order]}; index 0 is the
// start scene.
#include <string>
#include <vector>

#include "scene_loader/scene_folder.hpp"

namespace fa {

// Throws SceneError when the file is missing or malformed, a name is not a plain scene
// name, a name repeats, or a listed scene has no file.
std::vector<std::string> read_build_list(const SceneFolder& folder);

}  // namespace fa
