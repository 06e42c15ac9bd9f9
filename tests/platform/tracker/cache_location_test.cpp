/*
 * Checks where the tracker's cache file is placed, and when no place is given. The location
 * depends on XDG_CACHE_HOME and HOME, so the tests point these at folders below a fresh base
 * folder before they ask for a path, which also keeps the user's real cache out of play. An empty
 * path means that there is no usable folder, and the caller can ask for the reason. Asking for a
 * path also has effects on disk: it creates the private folder and clears away leftovers of dead
 * processes.
 */
#include "platform/tracker/cache_location.hpp"

#include "platform/tracker/synthetic_views.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace fa::tracker {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable (or unsets it, with no value) for one test's span.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied into a string, because setenv may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* name_;
  // Empty means the variable was not set, which the destructor restores by unsetting it, not by
  // setting an empty text.
  std::optional<std::string> old_;
};

class CacheLocationTest : public ::testing::Test {
 protected:
  void SetUp() override { base_ = testing::fresh_folder("cache_location"); }
  void TearDown() override { fs::remove_all(base_); }
  fs::path base_;
};

TEST_F(CacheLocationTest, IsInTheUsersCacheDirectoryReadableByTheUserAlone) {
  struct Case {
    const char* name;
    std::optional<std::string> xdg, home;
    fs::path expected_directory;  // empty: no cache
  };
  const std::string base = base_.string();
  const Case cases[] = {
      {"XDG_CACHE_HOME", base + "/xdg", base + "/home", base_ / "xdg" / "fascicolo-ar"},
      {"HOME without XDG_CACHE_HOME", std::nullopt, base + "/home", base_ / "home" / ".cache" / "fascicolo-ar"},
      {"a relative XDG_CACHE_HOME is ignored", "relative/cache", base + "/home",
       base_ / "home" / ".cache" / "fascicolo-ar"},
      {"neither", std::nullopt, std::nullopt, {}},
      {"a file where the directory goes", std::nullopt, base + "/file-home", {}},
  };
  // The temporary stream leaves an empty file behind. With HOME pointing at a file, no .cache
  // folder can be made below it.
  std::ofstream(base_ / "file-home");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop, so the old values return after each case, also when it leaves
    // through continue.
    ScopedVariable xdg("XDG_CACHE_HOME", c.xdg), home("HOME", c.home);
    const fs::path file = cache_file_for("some/pages");
    if (c.expected_directory.empty()) {
      EXPECT_TRUE(file.empty()) << file;
      continue;
    }
    EXPECT_EQ(file.parent_path(), c.expected_directory);
    // The folder did not exist before the call, so this is the mode it was created with: exactly
    // 0700, nothing for group or others.
    EXPECT_EQ(fs::status(c.expected_directory).permissions() & fs::perms::all, fs::perms::owner_all);
  }
}

TEST_F(CacheLocationTest, OneFilePerFolderWhateverTheWayItIsNamed) {
  ScopedVariable xdg("XDG_CACHE_HOME", base_.string());
  const fs::path pages = base_ / "pages", scans = base_ / "scans";
  // The test creates neither folder, so the two spellings must be matched by resolving the ".." in
  // the path.
  EXPECT_EQ(cache_file_for(pages), cache_file_for(base_ / "scans" / ".." / "pages"));
  EXPECT_NE(cache_file_for(pages), cache_file_for(scans));
}

// A folder the app did not make for itself is not trusted with the cache: it may be a link
// to where someone else wants the cache written, or let others plant one.
TEST_F(CacheLocationTest, AFolderThatIsNotPrivatelyOursIsRefused) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& directory)> make;
    const char* refused;  // what the reason says
  };
  const fs::path elsewhere = base_ / "elsewhere";
  fs::create_directories(elsewhere);
  // Mode 0744 differs from the 0700 of a cache folder, so a permission change made through the
  // link would show in the last check.
  fs::permissions(elsewhere, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  const Case cases[] = {
      {"a link", [&](const fs::path& d) { fs::create_directory_symlink(elsewhere, d); }, "is a symbolic link"},
      {"writable by others",
       [](const fs::path& d) {
         fs::create_directory(d);
         // Set separately because the umask limits the mode that create_directory gives.
         fs::permissions(d, fs::perms::all);
       },
       "can be written by other users"},
      {"a file", [](const fs::path& d) { std::ofstream(d.string()); }, "is not a folder"},
      {"another user's",
       [](const fs::path& d) {
         fs::create_directory(d);
         // With a private mode, the owner is the only thing left to refuse.
         fs::permissions(d, fs::perms::owner_all);
         if (::geteuid() == 0) {
           // A failed ASSERT leaves only this lambda, not the test that calls it.
           ASSERT_EQ(::chown(d.c_str(), 65534, 65534), 0);
         }
       },
       "belongs to another user"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name) == "another user's" && ::geteuid() != 0) continue;  // only root can give a folder away
    // A new base for each case, so no folder from the case before is in the way.
    const fs::path base = base_ / ("base" + std::to_string(n++));
    fs::create_directories(base);
    // The unsuitable entry must be there before the call, which would otherwise create a proper
    // folder of its own.
    c.make(base / "fascicolo-ar");
    ScopedVariable xdg("XDG_CACHE_HOME", base.string());
    std::string refused;
    EXPECT_TRUE(cache_file_for("pages", &refused).empty());
    EXPECT_NE(refused.find(c.refused), std::string::npos) << refused;
  }
  EXPECT_EQ(fs::status(elsewhere).permissions() & fs::perms::all,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read)
      << "the folder a link points to is left as it was";
}

// A start killed while it saved the cache leaves a new file unrenamed; the next start
// removes it.
TEST_F(CacheLocationTest, AnUnrenamedCacheOfAKilledStartIsRemoved) {
  ScopedVariable xdg("XDG_CACHE_HOME", base_.string());
  const fs::path file = cache_file_for("pages");
  const pid_t gone = ::fork();
  // The child leaves through _exit, so it runs none of the exit handlers it inherited from the
  // test program.
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  // The child has been waited for, so its id names no running process. For id 4321 the leftover is
  // the cache path followed by ".4321-7.part".
  const fs::path stale = file.string() + "." + std::to_string(gone) + "-7.part";
  std::ofstream(stale.string()) << "half a cache";
  // The second call gives the same path again, and the removal happens during it.
  EXPECT_EQ(cache_file_for("pages"), file);
  EXPECT_FALSE(fs::exists(stale));
}

}  // namespace
}  // namespace fa::tracker
