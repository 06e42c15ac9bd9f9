/*
 * Tests a source that opens a folder, a single image or a video file and hands out frames until
 * next returns false. The fixture writes the inputs into a folder of its own, and flat gray values
 * identify the frames that come back. Failures arrive as FrameSourceError, some from the
 * constructor and some only from next, and the tests cover both. Inputs that open but send nothing
 * must also end in an error, within a time limit.
 */
#include "platform/camera/frame_source.hpp"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <gtest/gtest.h>

#include "support/png_header.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <thread>

#include <cstdio>

namespace fa::camera {
namespace {

namespace fs = std::filesystem;

class FrameSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("fa_frames_test_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A small PNG whose header claims 65535 x 65535 pixels.
  static void write_huge_header(const fs::path& file) {
    cv::Mat small(1, 1, CV_8UC3, cv::Scalar(1, 2, 3));
    std::vector<uchar> png;
    cv::imencode(".png", small, png);
    // Only the claimed size changes; the file still holds the data of one pixel, so a refusal must
    // come from the header.
    png = test::claiming_size(png, 65535, 65535);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  }

  // An image whose every pixel has the value `v`, so frames can be told apart.
  fs::path write_image(const std::string& name, int v) {
    fs::path p = dir_ / name;
    // With all three channels equal, the gray conversion gives v back: an image written with 10
    // reads as 10.
    cv::imwrite(p.string(), cv::Mat(24, 32, CV_8UC3, cv::Scalar(v, v, v)));
    return p;
  }

  fs::path dir_;
};

TEST_F(FrameSourceTest, FolderPlaysImagesInNameOrder) {
  // Written out of order, so neither creation order nor luck in the directory listing can stand in
  // for sorting by name.
  write_image("b.png", 20);
  write_image("a.png", 10);
  write_image("c.jpg", 30);
  std::ofstream(dir_ / "notes.txt") << "ignored";
  FrameSource source(dir_.string(), 10.0);
  EXPECT_EQ(source.kind(), FrameSource::Kind::Folder);
  std::vector<int> values;
  std::vector<double> times;
  Frame f;
  while (source.next(f)) {
    // The index counts from 0 and takes in only images: the text file leaves no gap in the
    // numbers.
    EXPECT_EQ(f.index, int(values.size()));
    EXPECT_EQ(f.gray.type(), CV_8UC1);
    EXPECT_EQ(f.color.type(), CV_8UC3);
    values.push_back(f.gray.at<uchar>(0, 0));
    times.push_back(f.timestamp_s);
  }
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0], 10);
  EXPECT_EQ(values[1], 20);
  // The third file is a JPEG, whose compression may shift the value a little.
  EXPECT_NEAR(values[2], 30, 2);
  // At 10 frames a second the third frame, index 2, is due at 2 / 10 = 0.2 seconds.
  EXPECT_DOUBLE_EQ(times[2], 0.2);
}

TEST_F(FrameSourceTest, SingleImageGivesOneFrame) {
  FrameSource source(write_image("one.png", 50).string());
  EXPECT_EQ(source.kind(), FrameSource::Kind::Image);
  Frame f;
  ASSERT_TRUE(source.next(f));
  EXPECT_EQ(f.gray.size(), cv::Size(32, 24));
  EXPECT_FALSE(source.next(f));
}

TEST_F(FrameSourceTest, VideoFileIsPlayedFrameByFrame) {
  const fs::path video = dir_ / "clip.avi";
  cv::VideoWriter writer(video.string(), cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25.0, {64, 48});
  if (!writer.isOpened()) GTEST_SKIP() << "no video encoder in this OpenCV build";
  for (int i = 0; i < 5; ++i) writer.write(cv::Mat(48, 64, CV_8UC3, cv::Scalar(40 * i, 40 * i, 40 * i)));
  // Releasing the writer completes the file; the source must not open it earlier.
  writer.release();
  FrameSource source(video.string());
  EXPECT_EQ(source.kind(), FrameSource::Kind::Video);
  int frames = 0;
  Frame f;
  while (source.next(f)) ++frames;
  EXPECT_EQ(frames, 5);
  // The call that returned false left the last frame in f: index 4 at 25 frames a second is 0.16
  // seconds.
  EXPECT_NEAR(f.timestamp_s, 4 / 25.0, 1e-6);
}

TEST_F(FrameSourceTest, BadInputsAreClearErrors) {
  std::ofstream(dir_ / "broken.png") << "not a png";
  std::ofstream(dir_ / "broken.mp4") << "not a video";
  fs::create_directories(dir_ / "empty");
  ASSERT_EQ(::mkfifo((dir_ / "silent.fifo").c_str(), 0600), 0);
  write_huge_header(dir_ / "huge.png");
  struct Case {
    std::string input;
    std::string message;
  };
  const std::vector<Case> cases = {
      {(dir_ / "missing.png").string(), "does not exist"},
      {(dir_ / "empty").string(), "holds no image"},
      {(dir_ / "broken.mp4").string(), "cannot read video file"},
      {"/dev/video97", "camera device '/dev/video97'"},
      // Nothing writes into the FIFO: opening it for reading would wait for ever.
      {(dir_ / "silent.fifo").string(), "(a FIFO) sent nothing within 3 seconds"},
      {"/dev/zero", "'/dev/zero' is not a device, video, image or folder"},
      // The header claims 65535 x 65535 pixels, more than OpenCV allocates.
      {(dir_ / "huge.png").string(),
       "cannot read image '" + (dir_ / "huge.png").string() + "': its header claims more pixels"},
  };
  for (const auto& c : cases) {
    try {
      FrameSource source(c.input);
      Frame f;
      // Some inputs fail in the constructor and others only here, so both calls stand in the same
      // try block.
      source.next(f);
      // This records a failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.input;
    } catch (const FrameSourceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // A broken single image passes the constructor, outside any check here; the error comes when its
  // frame is asked for.
  FrameSource single((dir_ / "broken.png").string());
  Frame f;
  EXPECT_THROW(single.next(f), FrameSourceError);
}

// The video libraries under the capture print their own complaints about a bad file; the
// caller's one line must be all the user sees.
TEST_F(FrameSourceTest, ABadVideoPrintsNothingOfItsOwn) {
  std::ofstream(dir_ / "broken.mp4") << std::string(5000, 'x');
  const fs::path said = dir_ / "stderr.txt";
  // Text already buffered goes to the real stderr first, or it would land in the file and be
  // counted against the source.
  std::fflush(stderr);
  // The redirection works on the descriptor, so it also catches libraries that write past the C++
  // streams. This copy is what brings the old stderr back.
  const int saved = ::dup(STDERR_FILENO);
  const int file = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(file, STDERR_FILENO);
  EXPECT_THROW(FrameSource((dir_ / "broken.mp4").string()), FrameSourceError);
  // Anything still buffered must reach the file before the descriptor is switched back, or the
  // size check would miss it.
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved), ::close(file);
  EXPECT_EQ(fs::file_size(said), 0u);
}

// A FIFO whose writer sends the start of a video and then nothing more: the capture library
// would wait inside its opening for as long as the writer keeps the FIFO open.
TEST_F(FrameSourceTest, AnInputThatFallsSilentAfterAFewBytesIsAnErrorInTime) {
  const fs::path fifo = dir_ / "stalled.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  int writer = -1;
  // Opening a FIFO for writing blocks until a reader opens it, so this needs a thread beside the
  // constructor below.
  std::thread write_start([&] {
    writer = ::open(fifo.c_str(), O_WRONLY);  // waits for the reader
    const char start[] = "\x1a\x45\xdf\xa3 the first bytes of a video";
    // The size leaves out the string's closing zero. The negation keeps the compiler from warning
    // about the unused result, which a cast alone may not do.
    if (writer >= 0) (void)!::write(writer, start, sizeof start - 1);
  });
  try {
    FrameSource source(fifo.string(), 30, std::chrono::milliseconds(500));
    ADD_FAILURE() << "no error";
  } catch (const FrameSourceError& e) {
    EXPECT_EQ(std::string(e.what()),
              "camera input '" + fifo.string() + "' (a FIFO) sent no picture within 0.5 seconds");
  }
  // The thread sets writer, so it has to be joined before the descriptor is read and closed.
  write_start.join();
  ::close(writer);  // the abandoned opening now ends by itself
}

TEST_F(FrameSourceTest, UnreadableImageInAFolderIsReportedWhenReached) {
  write_image("a.png", 10);
  std::ofstream(dir_ / "b.png") << "not a png";
  FrameSource source(dir_.string());
  Frame f;
  // The damaged second file spoils neither the constructor nor the first frame; it is met only
  // when its turn comes.
  EXPECT_TRUE(source.next(f));
  try {
    source.next(f);
    FAIL() << "expected an error";
  } catch (const FrameSourceError& e) {
    EXPECT_NE(std::string(e.what()).find("b.png"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace fa::camera
