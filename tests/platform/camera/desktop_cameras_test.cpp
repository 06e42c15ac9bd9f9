/*
 * Tests cameras that play an image, a folder of pictures or a video in place of real hardware. The
 * fixture writes small inputs into a temporary folder; a test lists the devices, opens one by its
 * name and reads pixels from the feed's texture, with update_feeds moving a playing feed on by one
 * picture. The last test puts such a camera behind the app's live view and follows its size
 * through to the scene's components.
 */
#include "platform/camera/desktop_cameras.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include <unistd.h>
#include "capture/camera_mobile.hpp"
#include "engine/components/texture.hpp"
#include "support/scene_builder.hpp"

namespace {

namespace fs = std::filesystem;
using Rgba = std::array<uint8_t, 4>;

class DesktopCamerasTest : public ::testing::Test {
 protected:
  DesktopCamerasTest() {
    // Process id and test name together keep tests that run at the same time out of each other's
    // files.
    folder = fs::temp_directory_path() / ("fa_desktop_cameras_" + std::to_string(::getpid()) + "_" +
                                          std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that broke off may have left a folder of the same name, and its pictures would join
    // this test's.
    fs::remove_all(folder);
    fs::create_directories(folder / "frames");
  }
  ~DesktopCamerasTest() override { fs::remove_all(folder); }
  // A 40 x 30 picture of one BGR colour with a red top-left pixel.
  std::string picture(const std::string& name, cv::Vec3b bgr) {
    cv::Mat m(30, 40, CV_8UC3, cv::Scalar(bgr[0], bgr[1], bgr[2]));
    // OpenCV stores blue, green, red, so this is red. The one odd corner shows whether the picture
    // was turned over on its way to the texture.
    m.at<cv::Vec3b>(0, 0) = {0, 0, 255};
    std::string path = (folder / name).string();
    EXPECT_TRUE(cv::imwrite(path, m));
    return path;
  }
  fs::path folder;
};

TEST_F(DesktopCamerasTest, AMissingSourceListsNoCameraAndSaysWhy) {
  fa::DesktopCameras cams((folder / "nowhere.mp4").string());
  EXPECT_TRUE(cams.devices().empty());
  EXPECT_NE(cams.error().find("nowhere.mp4"), std::string::npos) << cams.error();
  EXPECT_EQ(cams.open((folder / "nowhere.mp4").string(), 640, 480), nullptr);
}

TEST_F(DesktopCamerasTest, AnUnreadableFileListsNoCamera) {
  std::string path = (folder / "broken.png").string();
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // cameras look at the file.
  std::ofstream(path) << "not a picture";
  fa::DesktopCameras cams(path);
  EXPECT_TRUE(cams.devices().empty());
  EXPECT_NE(cams.error().find("cannot read"), std::string::npos) << cams.error();
}

TEST_F(DesktopCamerasTest, AnImageIsAStillBackCameraWithItsOwnSize) {
  std::string path = picture("page.png", {255, 0, 0});  // blue
  fa::DesktopCameras cams(path);
  ASSERT_EQ(cams.devices().size(), 1u);
  eng::CameraDevice d = cams.devices().front();
  EXPECT_EQ(d.name, path);
  EXPECT_FALSE(d.front_facing);
  EXPECT_EQ(d.width, 40);
  EXPECT_EQ(d.height, 30);

  auto feed = cams.open(path, 1080, 1920);
  ASSERT_NE(feed, nullptr);
  EXPECT_EQ(feed->width(), 40);
  EXPECT_EQ(feed->height(), 30);
  // The requested size is only remembered: asking for 1080 x 1920 still gives the picture's own 40
  // x 30.
  EXPECT_EQ(feed->requested_width(), 1080);
  EXPECT_FALSE(feed->vertically_mirrored());
  EXPECT_EQ(feed->rotation_angle(), 0);
  // The picture's top row is the texture's last.
  EXPECT_EQ(feed->texture()->pixel(0, 29), (Rgba{255, 0, 0, 255}));
  // Blue is {255, 0, 0} in the file's BGR order and {0, 0, 255, 255} in the texture's RGBA.
  EXPECT_EQ(feed->texture()->pixel(5, 5), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(cams.open("other", 10, 10), nullptr);
}

TEST_F(DesktopCamerasTest, AFolderPlaysInALoopOnePictureAFrame) {
  picture("frames/a.png", {0, 255, 0});      // green
  picture("frames/b.png", {255, 255, 255});  // white
  fa::DesktopCameras cams((folder / "frames").string());
  auto feed = cams.open(cams.devices().at(0).name, 0, 0);
  ASSERT_NE(feed, nullptr);
  feed->play();
  eng::World world;
  auto colour = [&] { return feed->texture()->pixel(5, 5); };
  // The first picture is there before any update. Two updates then give white and green again, so
  // the folder wraps round after its last name.
  EXPECT_EQ(colour(), (Rgba{0, 255, 0, 255}));
  cams.update_feeds(world);
  EXPECT_EQ(colour(), (Rgba{255, 255, 255, 255}));
  cams.update_feeds(world);
  EXPECT_EQ(colour(), (Rgba{0, 255, 0, 255}));
}

TEST_F(DesktopCamerasTest, AVideoStartsAgainAtItsEnd) {
  std::string path = (folder / "clip.avi").string();
  {
    // The writer lives in a block of its own because its destructor finishes the file, which must
    // be complete before the cameras open it.
    cv::VideoWriter out(path, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 10, cv::Size(32, 24));
    if (!out.isOpened()) GTEST_SKIP() << "no video writer for MJPG here";
    out.write(cv::Mat(24, 32, CV_8UC3, cv::Scalar(0, 0, 0)));
    out.write(cv::Mat(24, 32, CV_8UC3, cv::Scalar(255, 255, 255)));
  }
  fa::DesktopCameras cams(path);
  ASSERT_EQ(cams.devices().size(), 1u) << cams.error();
  auto feed = cams.open(path, 0, 0);
  feed->play();
  eng::World world;
  // MJPG is lossy, so black and white are told apart at the middle value instead of by exact
  // colours.
  auto dark = [&] { return feed->texture()->pixel(16, 12)[0] < 128; };
  EXPECT_TRUE(dark());
  cams.update_feeds(world);
  EXPECT_FALSE(dark());
  cams.update_feeds(world);  // past the end: the first picture again
  EXPECT_TRUE(dark());
  // Starting the video again is normal play and must leave no line in the log.
  EXPECT_EQ(world.log().lines().size(), 0u);
}

TEST_F(DesktopCamerasTest, FeedsTheLiveViewOfTheApp) {
  std::string path = picture("page.png", {0, 0, 0});
  test::TestWorld tw;
  tw.world.platform().set_cameras(fa::make_desktop_cameras(path));
  eng::SceneObject& o = tw.make("Vista_camera");
  auto& image = o.add<eng::RawImage>();
  auto& fit = o.add<eng::AspectRatioFitter>();
  auto& view = o.add<fa::camera_mobile>();
  view.background = image;
  view.fit = fit;
  tw.frames(2);
  EXPECT_TRUE(view.available());
  // The ratio comes from the picture, 40 / 30, so it shows that the camera's size reached the
  // fitter.
  EXPECT_FLOAT_EQ(fit.aspect_ratio, 40.0f / 30.0f);
  EXPECT_EQ(image.texture->width(), 40);
}

}  // namespace
