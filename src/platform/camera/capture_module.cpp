/*
 * Finds the shared library that does the OpenCV input, loads it with dlopen and hands out the
 * function table its entry point returns. capture_module() runs load() once, and load() tries each
 * place in turn until one yields the entry point.
 */
#include "platform/camera/capture_module.hpp"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>

#include "platform/camera/frame_source.hpp"

namespace fa::camera {
namespace {

constexpr const char* kModuleFile = "libfa_camera_input.so";

// Where the build put the module, then beside the program.
std::vector<std::filesystem::path> module_places() {
  std::vector<std::filesystem::path> places;
#ifdef FA_CAMERA_INPUT_MODULE
  places.emplace_back(FA_CAMERA_INPUT_MODULE);
#endif
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) places.push_back(self.parent_path() / kModuleFile);
  return places;
}

const CaptureModule* load(std::string& error) {
  for (const auto& place : module_places()) {
    std::error_code ec;
    if (!std::filesystem::exists(place, ec)) continue;
    void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      // Kept, not thrown, as the next place may still load; a later failure overwrites it.
      error = dlerror();
      continue;
    }
    using Entry = const CaptureModule* (*)();
    // The handle stays open on purpose: the returned table points into the library's code.
    if (auto entry = reinterpret_cast<Entry>(dlsym(handle, "fa_capture_module"))) return entry();
    // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) on a one-letter literal + a string.
    error = std::string(1, '\'').append(place.string()).append("' is not the camera input module");
  }
  if (error.empty()) error = std::string(kModuleFile) + " was not found beside the program";
  return nullptr;
}

}  // namespace

const CaptureModule& capture_module() {
  static std::once_flag once;
  static const CaptureModule* module = nullptr;
  static std::string error;
  // A null result still counts as the one run, so later calls throw the same message without
  // trying again.
  std::call_once(once, [] { module = load(error); });
  if (!module) throw FrameSourceError(std::string("cannot load the camera's video and image input: ").append(error));
  return *module;
}

}  // namespace fa::camera
