#include "platform/tracker/database_cache.hpp"

#include "platform/tracker/synthetic_views.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

namespace fa::tracker {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kHash = 42;

class DatabaseCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::fresh_folder("database_cache");
    for (const auto& [name, image] : testing::small_pages(2)) targets_.push_back(make_target(name, image));
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The message load_cache() gives for the file, or "" when it loads.
  std::string load_message() {
    try {
      load_cache(file(), kHash);
    } catch (const CacheError& e) {
      return e.what();
    }
    return "";
  }
  fs::path file() const { return folder_ / "targets.cache"; }

  fs::path folder_;
  std::vector<Target> targets_;
};

TEST_F(DatabaseCacheTest, WhatIsSavedLoadsTheSame) {
  save_cache(file(), kHash, targets_);
  const std::vector<Target> loaded = load_cache(file(), kHash);
  ASSERT_EQ(loaded.size(), targets_.size());
  EXPECT_EQ(loaded[1].name, targets_[1].name);
  EXPECT_EQ(loaded[1].keypoints, targets_[1].keypoints);
  EXPECT_EQ(loaded[1].track_points, targets_[1].track_points);
  EXPECT_EQ(loaded[1].places, targets_[1].places);
  EXPECT_EQ(cv::norm(loaded[1].content, targets_[1].content, cv::NORM_INF), 0);
}

// A cache only this user can change is mapped, one others may write is copied in: both
// give the same targets, and an empty or cut file is refused either way.
TEST_F(DatabaseCacheTest, MappedOrCopiedTheFileLoadsTheSame) {
  for (const mode_t mode : {0600, 0644, 0620, 0666}) {
    SCOPED_TRACE(mode);
    save_cache(file(), kHash, targets_);
    ASSERT_EQ(::chmod(file().c_str(), mode), 0);
    const std::vector<Target> loaded = load_cache(file(), kHash);
    ASSERT_EQ(loaded.size(), targets_.size());
    EXPECT_EQ(loaded[0].keypoints, targets_[0].keypoints);
    EXPECT_EQ(cv::norm(loaded[0].descriptors, targets_[0].descriptors, cv::NORM_HAMMING), 0);
    EXPECT_EQ(cv::norm(loaded[1].template_gray, targets_[1].template_gray, cv::NORM_INF), 0);
    fs::resize_file(file(), fs::file_size(file()) / 2);
    EXPECT_NE(load_message().find("corrupt"), std::string::npos) << load_message();
    fs::resize_file(file(), 0);
    EXPECT_NE(load_message().find("truncated"), std::string::npos) << load_message();
  }
}

// A blank page has no features: its empty arrays are written and read with nothing to copy.
TEST_F(DatabaseCacheTest, ATargetWithoutFeaturesLoads) {
  const std::vector<Target> blank{make_target("BLANK", cv::Mat(300, 200, CV_8U, cv::Scalar(255)))};
  ASSERT_TRUE(blank[0].keypoints.empty());
  save_cache(file(), kHash, blank);
  EXPECT_EQ(load_cache(file(), kHash).size(), 1u);
}

// A file written with a correct digest can still be made by anyone: every value the tracker
// relies on is checked as it is read.
TEST_F(DatabaseCacheTest, AWellFormedFileWithWrongValuesIsRefused) {
  struct Case {
    const char* name;
    std::function<void(std::vector<Target>&)> spoil;
    const char* message;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"NaN angle", [&](auto& t) { t[0].keypoint_angles[3] = nan; }, "feature angle"},
      {"angle out of range", [](auto& t) { t[0].keypoint_angles[3] = 1e9f; }, "feature angle"},
      {"infinite size", [&](auto& t) { t[1].keypoint_sizes[0] = inf; }, "feature size"},
      {"zero size", [](auto& t) { t[1].keypoint_sizes[0] = 0; }, "feature size"},
      {"feature outside the image", [](auto& t) { t[0].keypoints[0].x = -50; }, "feature outside the image"},
      {"NaN feature", [&](auto& t) { t[0].keypoints[0].y = nan; }, "feature outside the image"},
      {"counts differ", [](auto& t) { t[0].keypoint_sizes.pop_back(); }, "feature counts differ"},
      {"a place named after its keypoint", [](auto& t) { t[0].places[0] = 5; }, "feature places"},
      {"a place missing", [](auto& t) { t[1].places.pop_back(); }, "feature places"},
      {"content of another size", [](auto& t) { t[1].content = t[1].content.rowRange(0, 10).clone(); }, "content"},
      {"content of another type", [](auto& t) { t[0].content.convertTo(t[0].content, CV_32F); }, "content"},
      {"track point outside", [](auto& t) { t[1].track_points[0].x = 1e6f; }, "track point outside the template"},
      {"template of another size", [](auto& t) { t[0].template_gray = t[0].template_gray.rowRange(0, 10).clone(); },
       "template"},
      {"NaN template scale", [](auto& t) { t[0].template_scale = std::nan(""); }, "template"},
      {"huge image", [](auto& t) { t[0].image_size.width = 1 << 20; }, "image size"},
      {"rating", [](auto& t) { t[0].rating = 9; }, "rating"},
      {"no name", [](auto& t) { t[1].name.clear(); }, "no name"},
      {"a name twice", [](auto& t) { t[1].name = t[0].name; }, "twice"},
      {"no target", [](auto& t) { t.clear(); }, "target count out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Target> targets = targets_;
    c.spoil(targets);
    save_cache(file(), kHash, targets);
    const std::string message = load_message();
    EXPECT_NE(message.find("corrupt"), std::string::npos) << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

// The targets are read on every thread, but a file with several faults is reported as a
// reading from start to end meets them: the earliest target's fault first, a later target
// cut short only when all before it are sound.
TEST_F(DatabaseCacheTest, TheFirstFaultInTheFileIsTheOneReported) {
  std::vector<Target> three = targets_;
  three.push_back(targets_[0]);
  three[2].name = "THIRD";
  // The targets' bytes, without the header and digest save_cache() puts round them.
  auto body_of = [&](const std::vector<Target>& targets) {
    save_cache(file(), kHash, targets);
    std::ifstream in(file(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t header = 8 + 4 + 8, digest = 32;
    return bytes.substr(header, bytes.size() - header - digest);
  };
  struct Case {
    const char* name;
    std::function<void(std::vector<Target>&)> spoil;
    bool cut_third;
    const char* message;
  };
  const Case cases[] = {
      {"first target spoiled, third cut", [](auto& t) { t[0].rating = 9; }, true, "rating"},
      {"second named as the first, third cut", [](auto& t) { t[1].name = t[0].name; }, true, "twice"},
      {"second and third spoiled", [](auto& t) { t[1].rating = -1, t[2].keypoints[0].x = -50; }, false, "rating"},
      {"third spoiled", [](auto& t) { t[2].keypoints[0].x = -50; }, false, "feature outside the image"},
      {"third cut", [](auto&) {}, true, "count out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Target> targets = three;
    c.spoil(targets);
    std::string body = body_of(targets);
    if (c.cut_third) {
      // Cut within the third target's keypoints: its bytes begin where a file of two ends.
      const std::string two = body_of({targets[0], targets[1]});
      body.resize(two.size() + 40);
      uint32_t count = 3;
      std::memcpy(body.data(), &count, sizeof count);
    }
    const std::string bytes = sealed_cache(kHash, body);
    std::ofstream(file(), std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    const std::string message = load_message();
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

// The fuzzer's seeds are bodies of sound files: one that no longer loads (a field added to
// the file, say) would leave the fuzzer stuck at the first check.
TEST_F(DatabaseCacheTest, TheFuzzersSeedsLoad) {
  const fs::path seeds = fs::path(FA_SOURCE_DIR) / "fuzz" / "corpus" / "target_cache";
  for (const char* seed : {"one-blank-target", "two-targets"}) {
    SCOPED_TRACE(seed);
    std::ifstream in(seeds / seed, std::ios::binary);
    const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(body.empty());
    const std::string bytes = sealed_cache(kHash, body);
    std::ofstream(file(), std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    EXPECT_EQ(load_message(), "");
  }
}

TEST_F(DatabaseCacheTest, AChangedByteAnywhereIsFound) {
  save_cache(file(), kHash, targets_);
  const auto size = fs::file_size(file());
  for (const uintmax_t at : {uintmax_t(30), size / 3, size / 2, size - 40, size - 1}) {
    SCOPED_TRACE(at);
    save_cache(file(), kHash, targets_);
    std::fstream f(file(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(std::streamoff(at));
    const char was = char(f.get());
    f.seekp(std::streamoff(at));
    f.put(char(was ^ 0x01));
    f.close();
    EXPECT_NE(load_message().find("corrupt (digest)"), std::string::npos) << load_message();
  }
}

// A FIFO, a device or a folder at the cache's name is refused at once, never waited on.
TEST_F(DatabaseCacheTest, OnlyARegularFileIsRead) {
  ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
  EXPECT_NE(load_message().find("is not a regular file"), std::string::npos) << load_message();
  EXPECT_NE(
      [&] {
        try {
          load_cache("/dev/zero", kHash);
        } catch (const CacheError& e) {
          return std::string(e.what());
        }
        return std::string();
      }()
          .find("is not a regular file"),
      std::string::npos);
}

}  // namespace
}  // namespace fa::tracker
