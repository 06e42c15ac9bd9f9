#include "capture/Screenshot.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "capture_fixture.hpp"
#include "engine/core/registry.hpp"
#include "engine/platform/file_store.hpp"

namespace {

using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::kWhite;
using test::Rgba;

// Draws known pixels onto the screen in every GUI pass.
class Painter : public eng::Behaviour {
 public:
  static constexpr const char* kind = "Painter";
  void gui_pass() override {
    for (auto& [rect, texture] : marks) world().gui().texture(rect, texture);
  }
  std::vector<std::pair<eng::Rect, eng::Asset<eng::Texture>>> marks;
  // Marks one screen pixel given with the screen's bottom-left origin.
  void mark(int x, int y, Rgba c) {
    int screen_h = world().platform().screen().height();
    marks.push_back({eng::Rect{float(x), float(screen_h - 1 - y), 1, 1}, test::swatch(c)});
  }
};

// Refuses every write, as a full disk would.
class RefusingStore : public eng::FileStore {
 public:
  bool write_all(const std::string&, const std::vector<uint8_t>&, std::string& error) override {
    error = "no space left on device";
    return false;
  }
};

class ScreenshotTest : public test::CaptureTest {
 protected:
  void SetUp() override { world().platform().screen().set_size(1080, 1920); }
  fa::Screenshot& make_screenshot() {
    auto& s = tw.make("Cattura").add<fa::Screenshot>();
    tw.frames(1);  // start-up creates the images
    return s;
  }
  // Clicks and runs the frame whose end-of-frame image is captured.
  void capture(fa::Screenshot& s) {
    s.clickUpdate();
    tw.frames(1);
  }
  std::string saved() const { return file("SavedScreen.png"); }
};

// The frame surrounds the saved block, near the screen's bottom-left corner: on the
// 1080 x 1920 screen its edges lie on GUI rows 1818-1819 and 1618-1619 (top-left origin).
TEST_F(ScreenshotTest, DrawsTheFrameEveryPassAndTheThumbnailOnlyAfterASave) {
  main_camera(kBlack);
  fa::Screenshot& s = make_screenshot();
  const std::vector<eng::Rect> frame = {
      {200, 1818, 300, 2}, {200, 1618, 300, 2}, {200, 1620, 2, 200}, {500, 1620, 2, 200}};
  auto rects = [&] {
    std::vector<eng::Rect> out;
    for (auto& item : world().gui().items()) out.push_back(item.rect);
    return out;
  };
  EXPECT_EQ(rects(), frame);
  EXPECT_FALSE(s.saved());

  capture(s);
  EXPECT_TRUE(s.saved());
  tw.frames(1);
  std::vector<eng::Rect> with_thumbnail = frame;
  with_thumbnail.push_back({510, 1618, 60, 40});
  EXPECT_EQ(rects(), with_thumbnail);
  EXPECT_EQ(world().gui().items().back().texture, s.screen_cap());
  EXPECT_EQ(eng::Registry::global().dump(s)["shot"], true);
}

TEST_F(ScreenshotTest, FrameImagesAreNewImagesOfTheSpecifiedFormats) {
  fa::Screenshot& s = make_screenshot();
  const eng::Texture& cap = *s.screen_cap();
  EXPECT_EQ(cap.width(), 500);
  EXPECT_EQ(cap.height(), 200);
  EXPECT_EQ(cap.format(), eng::PixelFormat::rgb24);
  EXPECT_FALSE(cap.mipmaps());
  const eng::Texture& border = *world().gui().items().front().texture;
  EXPECT_EQ(border.width(), 2);
  EXPECT_EQ(border.format(), eng::PixelFormat::argb32);
  EXPECT_FALSE(border.mipmaps());
  EXPECT_EQ(border.uploads(), 1);
  EXPECT_EQ(border.pixel(1, 1), kWhite);  // its initial content, never written
}

// The block (198, 98, 298, 198) of the screen, bottom-left origin, lands at (0, 0) of a
// 500 x 200 picture; the rest of the picture is the new image's white.
TEST_F(ScreenshotTest, SavesTheBlockAtTheOriginOfA500By200Picture) {
  main_camera(kRed);
  auto& painter = tw.make("Painter").add<Painter>();
  painter.mark(198, 98, kGreen);   // the block's lower-left corner
  painter.mark(495, 295, kBlue);   // its upper-right corner
  painter.mark(197, 98, kBlack);   // just left of the block
  painter.mark(198, 97, kBlack);   // just below it
  painter.mark(496, 295, kBlack);  // just right of it
  painter.mark(495, 296, kBlack);  // just above it
  fa::Screenshot& s = make_screenshot();
  capture(s);

  test::Picture p = test::read_picture(saved());
  ASSERT_EQ(p.width(), 500);
  ASSERT_EQ(p.height(), 200);
  EXPECT_EQ(p.at(0, 0), kGreen);
  EXPECT_EQ(p.at(297, 197), kBlue);
  int red = 0, white = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 500; ++x) {
      Rgba c = p.at(x, y);
      bool inside = x < 298 && y < 198;
      if (inside) {
        red += c == kRed;
      } else {
        EXPECT_EQ(c, kWhite) << x << "," << y;
        ++white;
      }
    }
  // No black neighbour got in; the two marks and the frame's bottom and left edges inside
  // the block (2 x 296 + 2 x 196 pixels, 4 of them shared) are not red.
  EXPECT_EQ(red, 298 * 198 - 2 - (2 * 296 + 2 * 196 - 4));
  EXPECT_EQ(white, 500 * 200 - 298 * 198);
  EXPECT_EQ(world().platform().files().written(), std::vector<std::string>{saved()});
  EXPECT_EQ(s.screen_cap()->uploads(), 1);
}

// The frame is drawn round the copied block, so its bottom and left edges, two pixels in
// from the block's edges, are part of the picture; its top and right edges lie just
// outside the block.
TEST_F(ScreenshotTest, TheFrameSurroundsTheSavedBlock) {
  world().platform().screen().set_size(600, 400);
  main_camera(kBlack);
  fa::Screenshot& s = make_screenshot();
  capture(s);

  test::Picture p = test::read_picture(saved());
  // Bottom edge: screen rows 100-101 are picture rows 2-3, from screen column 200.
  for (int x = 2; x < 298; ++x) {
    EXPECT_EQ(p.at(x, 2), kWhite) << x;
    EXPECT_EQ(p.at(x, 3), kWhite) << x;
  }
  EXPECT_EQ(p.at(100, 1), kBlack);
  EXPECT_EQ(p.at(100, 4), kBlack);
  // Left edge: screen columns 200-201 are picture columns 2-3, up to the block's top.
  for (int y = 2; y < 198; ++y) EXPECT_EQ(p.at(2, y), kWhite) << y;
  EXPECT_EQ(p.at(1, 100), kBlack);
  EXPECT_EQ(p.at(4, 100), kBlack);
  // The top edge (screen rows 300-301) and the right edge (x 500) lie outside the block.
  EXPECT_EQ(p.at(100, 197), kBlack);
  EXPECT_EQ(p.at(297, 100), kBlack);
}

TEST_F(ScreenshotTest, PixelsOutsideTheCopiedBlockKeepThePicturesEarlierContent) {
  eng::Camera& cam = main_camera(kRed);
  fa::Screenshot& s = make_screenshot();
  capture(s);
  s.screen_cap()->set_pixel(400, 150, kBlue);  // outside the block

  // A screen smaller than the block: only its part of the block is copied.
  world().platform().screen().set_size(300, 150);
  cam.clear_color = test::color_of(kGreen);
  capture(s);

  test::Picture p = test::read_picture(saved());
  EXPECT_EQ(p.at(0, 0), kGreen);
  EXPECT_EQ(p.at(101, 51), kGreen);  // screen pixel (299, 149), the screen's last
  EXPECT_EQ(p.at(102, 0), kRed);     // beyond the screen: the first capture's pixels
  EXPECT_EQ(p.at(0, 52), kRed);
  EXPECT_EQ(p.at(400, 150), kBlue);  // outside the block: untouched
  EXPECT_EQ(p.at(499, 199), kWhite);
}

TEST_F(ScreenshotTest, ASecondCaptureOverwritesTheFileAndTheThumbnail) {
  eng::Camera& cam = main_camera(kRed);
  fa::Screenshot& s = make_screenshot();
  capture(s);
  cam.clear_color = test::color_of(kBlue);
  capture(s);
  EXPECT_EQ(test::read_picture(saved()).at(10, 10), kBlue);
  EXPECT_EQ(s.screen_cap()->pixel(10, 10), kBlue);
  EXPECT_EQ(world().platform().files().written().size(), 2u);
}

TEST_F(ScreenshotTest, RunsStartedInOneFrameWriteTheSameImageEach) {
  main_camera(kRed);
  fa::Screenshot& s = make_screenshot();
  s.clickUpdate();
  s.clickUpdate();
  tw.frames(1);
  EXPECT_EQ(world().platform().files().written(), (std::vector<std::string>{saved(), saved()}));
  EXPECT_EQ(test::read_picture(saved()).at(0, 0), kRed);
}

TEST_F(ScreenshotTest, CaptureWaitsForTheEndOfTheFrame) {
  eng::Camera& cam = main_camera(kRed);
  fa::Screenshot& s = make_screenshot();
  s.clickUpdate();
  EXPECT_FALSE(std::filesystem::exists(saved()));
  cam.clear_color = test::color_of(kGreen);  // what the next frame draws is captured
  tw.frames(1);
  EXPECT_EQ(test::read_picture(saved()).at(0, 0), kGreen);
}

TEST_F(ScreenshotTest, AWriteIntoAMissingFolderIsLoggedAndNothingIsShown) {
  main_camera(kRed);
  world().platform().application().set_data_paths((folder / "missing").string(), folder.string());
  fa::Screenshot& s = make_screenshot();
  capture(s);
  EXPECT_FALSE(s.saved());
  EXPECT_TRUE(tw.logged("Screenshot on 'Cattura': cannot write"));
  EXPECT_TRUE(tw.logged("missing/SavedScreen.png"));
  EXPECT_EQ(world().gui().items().size(), 4u);  // no thumbnail
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// After a good save, a failed one keeps the old file and `shot`, while the thumbnail
// already shows the new capture.
TEST_F(ScreenshotTest, AFailedWriteKeepsTheOldFileAndShot) {
  eng::Camera& cam = main_camera(kRed);
  fa::Screenshot& s = make_screenshot();
  capture(s);
  world().platform().set_files(std::make_unique<RefusingStore>());
  cam.clear_color = test::color_of(kBlue);
  capture(s);

  EXPECT_TRUE(s.saved());
  EXPECT_TRUE(tw.logged("no space left on device"));
  EXPECT_EQ(test::read_picture(saved()).at(0, 0), kRed);
  EXPECT_EQ(s.screen_cap()->pixel(0, 0), kBlue);
  EXPECT_FALSE(std::filesystem::exists(saved() + ".part"));
}

TEST_F(ScreenshotTest, DumpsItsPrivateFields) {
  fa::Screenshot& s = make_screenshot();
  eng::Json d = eng::Registry::global().dump(s);
  EXPECT_EQ(d["shot"], false);
  EXPECT_EQ(d["screenCap"], "SavedScreen");
  EXPECT_TRUE(d.contains("border"));
}

}  // namespace
