/*
 * Creates a folder tree on disk and deletes it when the owning object is destroyed. The
 * constructor picks the root and makes both folders; the helpers then fill them by relative path,
 * all through one function that creates missing parent folders. Keep the object alive while
 * anything still reads the files.
 */
#pragma once
// A scratch scenes folder (with its assets folder beside it) for one test.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace test {

class SceneDir {
 public:
  SceneDir() {
    static int counter = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "scene_dir";
    // Parameterized tests have slashes in their names, which would nest folders: Sizes/Load
    // becomes Sizes_Load.
    for (char& c : name)
      if (c == '/') c = '_';
    // The process id keeps parallel test programs apart, the counter several objects within one
    // test.
    root = std::filesystem::temp_directory_path() /
           ("fa_runner_" + name + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    // An earlier process with the same id may have left files here.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(scenes());
    std::filesystem::create_directories(assets());
  }
  ~SceneDir() { std::filesystem::remove_all(root); }
  // A copy would delete the same folder while the other object still uses it.
  SceneDir(const SceneDir&) = delete;
  SceneDir& operator=(const SceneDir&) = delete;

  std::filesystem::path scenes() const { return root / "scenes"; }
  std::filesystem::path assets() const { return root / "assets"; }
  void write(const std::filesystem::path& file, const std::string& text) const {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  void scene(const std::string& relative, const std::string& text) const { write(scenes() / relative, text); }
  void asset(const std::string& relative, const std::string& text) const { write(assets() / relative, text); }
  void files(const std::map<std::string, std::string>& scene_files) const {
    for (auto& [path, text] : scene_files) scene(path, text);
  }

  std::filesystem::path root;
};

// An 8x4 RGBA PNG.
std::string tiny_png();

}  // namespace test
