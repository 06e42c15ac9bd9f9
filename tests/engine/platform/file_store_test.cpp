#include "engine/platform/file_store.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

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

// While it lives, a file cannot grow past `bytes`: writes fail as they do on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    old_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_signal_);
  }

 private:
  rlimit old_{};
  void (*old_signal_)(int) = nullptr;
};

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

// A disk that fills up part way leaves the last good file in place and no part of the new one.
TEST_F(FileStoreTest, AWriteThatFailsPartWayKeepsTheOldFile) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser's file system enforces no file-size limit";
#endif
  const fs::path file = dir / "shot.png";
  std::ofstream(file) << "old";
  eng::FileStore store;
  std::string error;
  {
    FileSizeLimit full(1000);
    EXPECT_FALSE(store.write_all(file.string(), std::vector<uint8_t>(5000, 'x'), error));
  }
  EXPECT_NE(error.find("cannot write '" + file.string() + "': File too large"), std::string::npos) << error;
  EXPECT_EQ(text_of(file), "old");
  EXPECT_TRUE(store.written().empty());
  EXPECT_EQ(store.failed(), std::vector<std::string>{error});
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 1) << "a temporary file was left behind";
}

// The new files of a killed writer are removed; those of a writer still running, and files
// that only look alike, are not.
TEST_F(FileStoreTest, StalePartsOfKilledWritersAreRemoved) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser has no other processes";
#endif
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone), alive = std::to_string(::getpid());
  struct Case {
    std::string name;
    bool removed;
  } cases[] = {
      {"shot.png." + dead + "-12345.part", true},
      {"shot.png." + alive + "-12345.part", false},
      {"shot.png.part", false},
      {"shot." + dead + ".part", false},
      {"shot.png." + dead + "-12345.part.png", false},
      {"shot.png.x" + dead + "-1.part", false},
  };
  for (const Case& c : cases) std::ofstream(dir / c.name) << "x";
  EXPECT_EQ(eng::remove_stale_parts(dir.string()), 1);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
}

}  // namespace
