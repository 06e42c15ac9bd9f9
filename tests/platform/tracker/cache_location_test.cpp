#include "platform/tracker/cache_location.hpp"

#include "platform/tracker/synthetic_views.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace fa::tracker {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable (or unsets it, with no value) for one test's span.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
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
  const char* name_;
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
  std::ofstream(base_ / "file-home");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedVariable xdg("XDG_CACHE_HOME", c.xdg), home("HOME", c.home);
    const fs::path file = cache_file_for("some/pages");
    if (c.expected_directory.empty()) {
      EXPECT_TRUE(file.empty()) << file;
      continue;
    }
    EXPECT_EQ(file.parent_path(), c.expected_directory);
    EXPECT_EQ(fs::status(c.expected_directory).permissions() & fs::perms::all, fs::perms::owner_all);
  }
}

TEST_F(CacheLocationTest, OneFilePerFolderWhateverTheWayItIsNamed) {
  ScopedVariable xdg("XDG_CACHE_HOME", base_.string());
  const fs::path pages = base_ / "pages", scans = base_ / "scans";
  EXPECT_EQ(cache_file_for(pages), cache_file_for(base_ / "scans" / ".." / "pages"));
  EXPECT_NE(cache_file_for(pages), cache_file_for(scans));
}

}  // namespace
}  // namespace fa::tracker
