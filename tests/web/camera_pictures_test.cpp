// The web page's camera pictures: a buffer is never filled again while the tracker or the
// screen still holds its picture, sizes the conversions cannot take are refused, and the
// picture shown stays the one the tracker last reported on.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/web/web_camera.hpp"

namespace fa::web {
namespace {

constexpr int kI420 = int(PictureLayout::i420);

// Delivers one I420 picture whose every luma byte is `luma`.
std::shared_ptr<const Picture> deliver(CameraPictures& pictures, uint8_t luma, int width = 8, int height = 4) {
  uint8_t* at = pictures.next_buffer(width, height, kI420);
  if (!at) return nullptr;
  std::memset(at, luma, size_t(width) * height);
  std::memset(at + size_t(width) * height, 128, size_t(width) * height / 2);
  pictures.next_ready(0);
  return pictures.newest();
}

TEST(CameraPicturesTest, AHeldPictureIsNeverFilledAgain) {
  CameraPictures pictures;
  std::shared_ptr<const Picture> held = deliver(pictures, 10);
  ASSERT_TRUE(held);
  for (uint8_t luma = 20; luma < 120; luma += 10) ASSERT_TRUE(deliver(pictures, luma));
  EXPECT_EQ(held->gray().at<uint8_t>(0, 0), 10);
  EXPECT_EQ(held->sequence(), 1u);
  EXPECT_EQ(pictures.newest()->gray().at<uint8_t>(3, 7), 110);
}

TEST(CameraPicturesTest, WithEveryBufferHeldThePageIsRefusedRoom) {
  CameraPictures pictures;
  std::vector<std::shared_ptr<const Picture>> held;
  for (int i = 0; i < 16; ++i) {
    auto p = deliver(pictures, uint8_t(i));
    if (!p) break;
    held.push_back(p);
  }
  ASSERT_LT(held.size(), 16u);  // a bounded number of buffers
  for (size_t i = 0; i < held.size(); ++i) EXPECT_EQ(held[i]->gray().at<uint8_t>(0, 0), i);
  held.erase(held.begin());  // one let go: its buffer serves again
  EXPECT_TRUE(deliver(pictures, 200));
}

TEST(CameraPicturesTest, SizesAndLayoutsTheConversionsCannotTakeAreRefused) {
  struct Case {
    int width, height, layout;
  } cases[] = {{0, 480, kI420}, {640, 0, kI420}, {641, 480, kI420}, {640, 481, int(PictureLayout::nv12)},
               {5000, 480, 0},  {640, 480, -1},  {640, 480, 4}};
  for (const Case& c : cases) {
    CameraPictures pictures;
    EXPECT_EQ(pictures.next_buffer(c.width, c.height, c.layout), nullptr)
        << c.width << " x " << c.height << " layout " << c.layout;
    pictures.next_ready(0);
    EXPECT_EQ(pictures.newest(), nullptr);
  }
  CameraPictures pictures;
  EXPECT_NE(pictures.next_buffer(641, 481, int(PictureLayout::rgba)), nullptr);  // RGBA rows take any size
}

TEST(CameraPicturesTest, TheShownPictureIsTheLastReportedOnWhileNewerOnesArrive) {
  CameraPictures pictures;
  EXPECT_EQ(pictures.shown(), nullptr);
  auto first = deliver(pictures, 1);
  EXPECT_EQ(pictures.shown(), first);  // nothing reported yet: the newest
  pictures.show(first);
  auto second = deliver(pictures, 2);
  EXPECT_EQ(pictures.newest(), second);
  EXPECT_EQ(pictures.shown(), first);
}

TEST(CameraPicturesTest, TheScreensCopyIsTurnedBottomRowFirst) {
  CameraPictures pictures;
  uint8_t* at = pictures.next_buffer(2, 2, kI420);
  ASSERT_TRUE(at);
  const uint8_t planes[] = {255, 255, 0, 0, 128, 128};  // top row white, bottom row black, no colour
  std::memcpy(at, planes, sizeof planes);
  pictures.next_ready(0);
  const std::vector<uint8_t>& rgba = pictures.newest()->rgba_bottom_up();
  ASSERT_EQ(rgba.size(), 16u);
  EXPECT_LT(rgba[0], 20);  // the first row held is the picture's bottom one
  EXPECT_GT(rgba[8], 235);
  EXPECT_EQ(rgba[11], 255);  // opaque
}

}  // namespace
}  // namespace fa::web
