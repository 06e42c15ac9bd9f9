/*
 * Checks how a target database is built from a folder of images, kept in a cache file, and refused
 * with a named cause when the folder or an image is unusable. Each folder test starts with three
 * page images and no cache; load() builds the database and writes the cache, a further load()
 * should read it back, and cache_use() tells which happened. The bad-cache tests do one piece of
 * damage between two loads. The rating tests at the end work from images and points held in
 * memory.
 */
#include "platform/tracker/target_database.hpp"

#include "platform/tracker/target_rating.hpp"

#include "platform/tracker/synthetic_views.hpp"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <fstream>

namespace fa::tracker {
namespace {

namespace fs = std::filesystem;

class TargetFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A parameterised test's name holds a slash, as in IsRebuiltAndRewritten/Garbage, so its
    // folder is nested one level deeper; fresh_folder creates the parents too.
    folder_ = testing::fresh_folder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    for (const auto& [name, image] : testing::small_pages(3)) cv::imwrite((folder_ / (name + ".png")).string(), image);
    cache_ = folder_ / "targets.cache";
  }
  void TearDown() override { fs::remove_all(folder_); }

  TargetDatabase load() { return TargetDatabase::from_folder(folder_, {cache_}); }

 public:
  // Public because the spoilers in kBadCaches are plain functions outside the class. Opening for
  // both reading and writing keeps the file's content, so only the bytes from `at` on change;
  // opening for writing alone would empty the file first.
  void overwrite_cache(const std::string& bytes, std::streamoff at = 0) {
    std::fstream f(cache_, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f.write(bytes.data(), std::streamsize(bytes.size()));
  }

 protected:
  fs::path folder_, cache_;
};

TEST_F(TargetFolderTest, TargetsAreNamedAfterTheirFilesInNameOrder) {
  TargetDatabase db = TargetDatabase::from_folder(folder_);
  ASSERT_EQ(db.targets().size(), 3u);
  EXPECT_EQ(db.targets()[0].name, "PAG-03-04");
  EXPECT_EQ(db.targets()[2].name, "PAG-07-08");
  EXPECT_EQ(db.cache_use(), CacheUse::None);
  EXPECT_GT(db.index().size(), 300u);
}

TEST_F(TargetFolderTest, CacheIsWrittenThenLoaded) {
  TargetDatabase first = load();
  EXPECT_EQ(first.cache_use(), CacheUse::Rebuilt);
  ASSERT_TRUE(fs::exists(cache_));
  TargetDatabase second = load();
  EXPECT_EQ(second.cache_use(), CacheUse::Loaded);
  ASSERT_EQ(second.targets().size(), first.targets().size());
  for (size_t i = 0; i < first.targets().size(); ++i) {
    EXPECT_EQ(second.targets()[i].keypoints.size(), first.targets()[i].keypoints.size());
    EXPECT_EQ(second.targets()[i].keypoint_angles, first.targets()[i].keypoint_angles);
    EXPECT_EQ(second.targets()[i].keypoint_sizes, first.targets()[i].keypoint_sizes);
    // The Hamming norm counts differing bits, so 0 means the descriptors came back from the cache
    // bit for bit.
    EXPECT_EQ(cv::norm(second.targets()[i].descriptors, first.targets()[i].descriptors, cv::NORM_HAMMING), 0);
    EXPECT_EQ(second.targets()[i].rating, first.targets()[i].rating);
  }
}

// One way to damage the cache or the images it was made from. `spoil` is a bare function pointer,
// so its lambdas cannot capture and get the fixture and both paths as arguments.
struct BadCache {
  const char* name;
  void (*spoil)(TargetFolderTest&, const fs::path& folder, const fs::path& cache);
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const BadCache& c, std::ostream* os) { *os << c.name; }

class BadCacheTest : public TargetFolderTest, public ::testing::WithParamInterface<BadCache> {};

TEST_P(BadCacheTest, IsRebuiltAndRewritten) {
  const size_t targets = load().targets().size();
  GetParam().spoil(*this, folder_, cache_);
  TargetDatabase rebuilt = load();
  EXPECT_EQ(rebuilt.cache_use(), CacheUse::Rebuilt);
  EXPECT_FALSE(rebuilt.cache_note().empty());
  EXPECT_EQ(load().cache_use(), CacheUse::Loaded) << "the rebuilt cache is written back";
  // ImageRemoved leaves two of the three targets; the other cases keep all three.
  EXPECT_GE(rebuilt.targets().size(), targets - 1);
}

// Strings with zero or high bytes are given an explicit length, since a plain literal would end at
// its first zero byte. CorruptCount's bytes ff ff ff 7f, read as little-endian, claim 2147483647
// targets, so a reader that trusted the count would try to allocate far too much. OtherVersion
// writes at 8, just past the magic.
const BadCache kBadCaches[] = {
    {"Garbage", [](TargetFolderTest&, const fs::path&,
                   const fs::path& cache) { std::ofstream(cache, std::ios::trunc) << "not a cache at all"; }},
    {"Truncated", [](TargetFolderTest&, const fs::path&,
                     const fs::path& cache) { fs::resize_file(cache, fs::file_size(cache) / 2); }},
    {"CorruptCount",
     [](TargetFolderTest& t, const fs::path&, const fs::path&) {
       // Past magic (8), version (4) and hash (8): the target count.
       t.overwrite_cache(std::string("\xff\xff\xff\x7f", 4), 20);
     }},
    {"ByteSpoiledInsideATemplate",
     [](TargetFolderTest& t, const fs::path&, const fs::path& cache) {
       // Well inside the last target's template: every count and size still holds.
       const auto size = std::streamoff(fs::file_size(cache));
       std::fstream f(cache, std::ios::in | std::ios::out | std::ios::binary);
       f.seekg(size - 5000);
       const char was = char(f.get());
       // The old byte is read first and one bit of it flipped, so the new byte is certain to
       // differ; a fixed value might happen to equal what was there.
       t.overwrite_cache(std::string(1, char(was ^ 0x10)), size - 5000);
     }},
    {"OtherVersion", [](TargetFolderTest& t, const fs::path&,
                        const fs::path&) { t.overwrite_cache(std::string("\x63\x00\x00\x00", 4), 8); }},
    {"ImageChanged",
     [](TargetFolderTest&, const fs::path& folder, const fs::path&) {
       // The folder still holds the same file names afterwards, so a stale cache can be noticed
       // only from the image file itself.
       cv::Mat img = cv::imread((folder / "PAG-05-06.png").string(), cv::IMREAD_GRAYSCALE);
       cv::rectangle(img, {10, 10}, {60, 60}, cv::Scalar(0), cv::FILLED);
       cv::imwrite((folder / "PAG-05-06.png").string(), img);
     }},
    {"ImageRemoved",
     [](TargetFolderTest&, const fs::path& folder, const fs::path&) { fs::remove(folder / "PAG-07-08.png"); }},
};

// The case name becomes the test's suffix, so each name must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cache, BadCacheTest, ::testing::ValuesIn(kBadCaches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TargetFolderTest, UnwritableCacheStillGivesADatabase) {
  // The parent folder does not exist, so the cache can be neither read nor written. That must end
  // up in cache_note() and not as an exception, with all three targets still loaded.
  cache_ = folder_ / "no-such-folder" / "targets.cache";
  TargetDatabase db = load();
  EXPECT_EQ(db.targets().size(), 3u);
  EXPECT_NE(db.cache_note().find("cannot write"), std::string::npos) << db.cache_note();
}

// Saving the cache writes nothing but the cache: not a file or link that already has the
// name of a temporary copy, not what a cache that is a link points to.
TEST_F(TargetFolderTest, SavingTheCacheWritesNoOtherFile) {
  const fs::path victim = folder_ / "notes.txt", victim_too = folder_ / "notes-too.txt";
  std::ofstream(victim) << "keep me";
  std::ofstream(victim_too) << "keep me too";
  fs::create_symlink(victim, fs::path(cache_.string() + ".tmp"));
  // The cache path now leads to a text note, which is no cache, so the first load rebuilds.
  // Writing through either link would change a note's text, which the checks below would show.
  fs::create_symlink(victim_too, cache_);
  EXPECT_EQ(load().cache_use(), CacheUse::Rebuilt);
  EXPECT_EQ(load().cache_use(), CacheUse::Loaded);
  auto text_of = [](const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(text_of(victim), "keep me");
  EXPECT_EQ(text_of(victim_too), "keep me too");
  EXPECT_FALSE(fs::is_symlink(cache_)) << "the link is replaced by the cache itself";
  int files = 0;
  // The comparison adds 1 for each entry that is not a page image: targets.cache, notes.txt,
  // notes-too.txt and the targets.cache.tmp link make 4.
  for (const auto& entry : fs::directory_iterator(folder_)) files += entry.path().extension() != ".png";
  EXPECT_EQ(files, 4) << "the cache, the two notes and the link: no temporary file is left";
}

TEST_F(TargetFolderTest, UnreadableImageIsAClearError) {
  // The three good pages are still there: one unreadable image fails the whole load instead of
  // being skipped.
  std::ofstream(folder_ / "PAG-09-10.png") << "not an image";
  try {
    TargetDatabase::from_folder(folder_);
    FAIL() << "expected an error";
  } catch (const TargetDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("PAG-09-10.png"), std::string::npos) << e.what();
  }
}

// A sliver of an image has nothing to track and would make a template of gigabytes: it is
// named with its size rather than left to fail deep inside OpenCV.
TEST_F(TargetFolderTest, ATargetImageOfUnusableSizeIsAClearError) {
  // The last size has both sides above 32 and must still be refused, so side length is not the
  // only limit. The expected text is searched for within the message, which may therefore say more
  // after it.
  for (const cv::Size size : {cv::Size(1000, 1), cv::Size(1, 1000), cv::Size(20, 20), cv::Size(900, 100)}) {
    SCOPED_TRACE(size);
    const fs::path image = folder_ / "PAG-99.png";
    cv::imwrite(image.string(), cv::Mat(size, CV_8U, cv::Scalar(128)));
    try {
      TargetDatabase::from_folder(folder_);
      // Unlike FAIL, this does not return from the test, so the remaining sizes are still tried.
      ADD_FAILURE() << "expected an error";
    } catch (const TargetDatabaseError& e) {
      const std::string expected = "target image '" + image.string() + "' measures " + std::to_string(size.width) +
                                   "x" + std::to_string(size.height) + ": a target needs sides of at least 32";
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
  }
}

TEST_F(TargetFolderTest, TwoImagesOfOneNameAreAClearError) {
  // A target's name is its file name without the extension, so both files would be PAG-05-06. The
  // error must name both, so that the user knows which to remove.
  fs::copy_file(folder_ / "PAG-05-06.png", folder_ / "PAG-05-06.jpg");
  try {
    TargetDatabase::from_folder(folder_);
    FAIL() << "expected an error";
  } catch (const TargetDatabaseError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("PAG-05-06.jpg"), std::string::npos) << what;
    EXPECT_NE(what.find("PAG-05-06.png"), std::string::npos) << what;
  }
}

TEST(TargetDatabase, MissingOrEmptyFolderIsAClearError) {
  EXPECT_THROW(TargetDatabase::from_folder("/no/such/folder"), TargetDatabaseError);
  const auto empty = testing::fresh_folder("empty");
  EXPECT_THROW(TargetDatabase::from_folder(empty), TargetDatabaseError);
  fs::remove_all(empty);
}

// A uniform image has no corners to track. It is still accepted as a target, with 0 stars and a
// note saying why, while the drawn page gets at least 3 and no note.
TEST(TargetRating, RichPageRatesWellAndBlankPageIsPoor) {
  TargetDatabase db = TargetDatabase::from_images(
      {testing::small_pages(1)[0], {"blank", cv::Mat(testing::kPageSize, CV_8U, cv::Scalar(200))}});
  EXPECT_GE(db.targets()[0].rating, 3);
  EXPECT_TRUE(db.targets()[0].rating_note.empty());
  EXPECT_EQ(db.targets()[1].rating, 0);
  EXPECT_FALSE(db.targets()[1].rating_note.empty());
}

TEST(TargetRating, FeaturesInOneCornerRatePoorly) {
  std::vector<cv::Point2f> corner;
  // Fills a grid 40 wide and 20 high: i = 799 gives (39, 19). There are plenty of features, but
  // they cover only a tiny corner of the 800 x 600 image, so the low rating must come from their
  // spread.
  for (int i = 0; i < 800; ++i) corner.push_back({float(i % 40), float(i / 40)});
  TargetRating r = rate_target(corner, {800, 600});
  EXPECT_LE(r.stars, kPoorRating);
  EXPECT_NE(r.note.find("cover"), std::string::npos) << r.note;
}

}  // namespace
}  // namespace fa::tracker
