// PNG files read through libpng must give the pixels OpenCV's reader gives, whatever the
// file's colour type and depth: the tracker's pages and the camera's frames read so.
#include "platform/camera/image_file.hpp"

#include <opencv2/imgcodecs.hpp>

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace fa::camera {
namespace {

namespace fs = std::filesystem;

fs::path temp_file(const std::string& name) {
  return fs::temp_directory_path() / ("fa_image_file_" + std::to_string(::getpid()) + "_" + name);
}

// A picture with every channel different, so a swapped or dropped channel shows.
cv::Mat varied(int type) {
  cv::Mat m(21, 34, type);
  cv::randu(m, cv::Scalar::all(0), cv::Scalar::all(CV_MAT_DEPTH(type) == CV_16U ? 65535 : 255));
  return m;
}

void expect_same_as_opencv(const fs::path& file) {
  for (const bool gray : {false, true}) {
    const cv::Mat ours = read_image_file(file.string(), gray);
    const cv::Mat theirs = cv::imread(file.string(), gray ? cv::IMREAD_GRAYSCALE : cv::IMREAD_COLOR);
    ASSERT_FALSE(ours.empty()) << file << (gray ? " gray" : " colour");
    ASSERT_EQ(ours.type(), theirs.type()) << file;
    ASSERT_EQ(ours.size(), theirs.size()) << file;
    EXPECT_EQ(cv::norm(ours, theirs, cv::NORM_INF), 0) << file << (gray ? " gray" : " colour");
  }
}

TEST(ImageFile, PngsOfEveryKindReadAsOpenCvReadsThem) {
  const struct {
    const char* name;
    int type;
  } kinds[] = {{"gray8", CV_8UC1}, {"gray16", CV_16UC1}, {"bgr8", CV_8UC3}, {"bgra8", CV_8UC4}, {"bgr16", CV_16UC3}};
  for (const auto& kind : kinds) {
    const fs::path file = temp_file(std::string(kind.name) + ".png");
    ASSERT_TRUE(cv::imwrite(file.string(), varied(kind.type)));
    expect_same_as_opencv(file);
    fs::remove(file);
  }
  // The booklet's own pages, which the tracker reads in gray.
  expect_same_as_opencv(fs::path(FA_SOURCE_DIR) / "assets/pages/PAG-03-04.png");
}

TEST(ImageFile, OtherFormatsReadThroughTheCameraInputModule) {
  const fs::path file = temp_file("frame.jpg");
  ASSERT_TRUE(cv::imwrite(file.string(), varied(CV_8UC3)));
  expect_same_as_opencv(file);
  fs::remove(file);
}

TEST(ImageFile, DamagedOrMissingFilesGiveNoImage) {
  const fs::path whole = temp_file("whole.png"), cut = temp_file("cut.png");
  ASSERT_TRUE(cv::imwrite(whole.string(), varied(CV_8UC3)));
  std::ifstream in(whole, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  EXPECT_TRUE(read_image_file(cut.string(), true).empty());
  EXPECT_TRUE(read_image_file(temp_file("none.png").string(), false).empty());
  fs::remove(whole);
  fs::remove(cut);
}

}  // namespace
}  // namespace fa::camera
