// Feeds arbitrary bytes to the scene loader as the scene file "fuzzed.json", in a scenes
// folder that also holds a few files it may include, import or use as templates. Every
// input must either load or fail with a SceneError; nothing may crash.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runner/behaviour_types.hpp"
#include "scene_loader/scene_loader.hpp"

namespace fs = std::filesystem;

namespace {

fs::path scratch_scenes() {
  fs::path dir = fs::temp_directory_path() / ("fa_fuzz_scenes_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(fs::path(FA_FUZZ_DIR) / "scenes", dir / "scenes", fs::copy_options::recursive);
  fs::create_directories(dir / "assets");
  return dir / "scenes";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path scenes = [] {
    fa::register_all_types();
    return scratch_scenes();
  }();
  static const fa::SceneLoader loader{fa::SceneFolder(scenes)};
  {
    std::ofstream out(scenes / "fuzzed.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    loader.check("fuzzed");
  } catch (const fa::SceneError&) {}
  return 0;
}
