/*
 * Checks that FileStore replaces a file as a whole, leaves its neighbours alone and records only
 * writes that succeeded. Each test works in a temporary folder that the fixture creates before it
 * and deletes after it.
 */
#include "engine/platform/file_store.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string text_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class FileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    dir = fs::temp_directory_path() / ("fa_file_store_" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, which would upset the entry
    // count.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

// A whole file replaces the old one, and writing it touches no other file: not one that
// already has a temporary-looking name, nor what a link at such a name points to.
TEST_F(FileStoreTest, WritesTheWholeFileAndNoOther) {
  const fs::path file = dir / "shot.png", notes = dir / "notes.txt";
  std::ofstream(file) << "old";
  std::ofstream(notes) << "keep me";
  std::ofstream(dir / "shot.png.part") << "mine too";
  // A store that wrote through this name would follow the link and overwrite notes.txt.
  fs::create_symlink(notes, dir / "shot.png.tmp");
  eng::FileStore store;
  std::string error;
  ASSERT_TRUE(store.write_all(file.string(), {'n', 'e', 'w'}, error)) << error;
  EXPECT_EQ(text_of(file), "new");
  EXPECT_EQ(text_of(notes), "keep me");
  EXPECT_EQ(text_of(dir / "shot.png.part"), "mine too");
  EXPECT_EQ(store.written(), std::vector<std::string>{file.string()});
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
  // The four are shot.png, notes.txt, shot.png.part and the link shot.png.tmp.
  EXPECT_EQ(entries, 4) << "a temporary file was left behind";
}

TEST_F(FileStoreTest, AFolderThatIsMissingIsAClearErrorAndNothingIsRecorded) {
  eng::FileStore store;
  std::string error;
  // The folder "none" is never created, and the store must report that instead of making it.
  EXPECT_FALSE(store.write_all((dir / "none" / "shot.png").string(), {1}, error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_TRUE(store.written().empty());
}

}  // namespace
