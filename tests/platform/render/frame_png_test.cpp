// Frame PNGs and contact sheets.
#include "platform/render/frame_png.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <unistd.h>
#include "platform/system/png_codec.hpp"
#include "render_test_support.hpp"
#include "support/png_header.hpp"

namespace {

// The process id keeps runs at the same time from writing to each other's files.
std::string temp_file(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("fa_render_" + std::to_string(::getpid()) + "_" + name)).string();
}

TEST(FramePng, KeepsTheBottomRowAtTheBottom) {
  eng::Texture frame(3, 2, eng::PixelFormat::rgba32);
  frame.fill({0, 0, 255, 255});
  frame.set_pixel(0, 0, {255, 0, 0, 255});  // bottom-left
  std::string path = temp_file("frame.png");
  fa::write_frame_png(frame, path);
  eng::Texture back = test::read_png(path);
  EXPECT_EQ(back.width(), 3);
  // Row 0 is the bottom in a texture. If writing turned the picture over, the blue of row 1 would
  // be read here instead of red.
  EXPECT_EQ(back.pixel(0, 0), (std::array<uint8_t, 4>{255, 0, 0, 255}));
  EXPECT_EQ(back.pixel(0, 1), (std::array<uint8_t, 4>{0, 0, 255, 255}));
  std::filesystem::remove(path);
}

TEST(FramePng, AnUnwritablePathIsAnError) {
  eng::Texture frame(2, 2);
  EXPECT_THROW(fa::write_frame_png(frame, "/nonexistent-folder/x.png"), std::runtime_error);
}

TEST(ContactSheet, LaysThumbnailsOutInRowsWithCaptions) {
  // Thumbnails 40 pixels wide in two columns. A frame of 120 x 160 shrinks to a third, so its
  // height is 160 / 3, cut to 53.
  fa::ContactSheet sheet(40, 2);
  eng::Texture frame(120, 160);
  frame.fill({200, 50, 50, 255});
  for (int i = 0; i < 3; ++i) sheet.add(frame, "frame " + std::to_string(i));
  EXPECT_EQ(sheet.count(), 3);
  eng::Texture grid = sheet.compose();
  // Two columns of 40-pixel thumbnails (53 high) with gaps and two-line captions: two rows.
  EXPECT_EQ(grid.width(), 2 * (40 + 6) + 6);
  // Each row takes 53 for the thumbnail, 40 for the caption and 6 for the gap, with one more gap
  // at the edge: 2 * 99 + 6 = 204.
  EXPECT_EQ(grid.height(), 2 * (53 + 40 + 6) + 6);
  // Rows count from the bottom, so this point lies 20 pixels below the top of the first thumbnail.
  auto inside = grid.pixel(6 + 20, grid.height() - 6 - 20);
  EXPECT_EQ(inside[0], 200) << "the thumbnail averages the frame's colour";
  // Second column, bottom row: x is 6 + 46 + 20 = 72, and y is 66, above the gap and the caption
  // area.
  auto empty_cell = grid.pixel(6 + 46 + 20, 6 + 40 + 20);
  EXPECT_EQ(empty_cell[0], 34) << "the fourth cell stays background";
}

TEST(ContactSheet, ALongCaptionStaysInsideItsCell) {
  fa::ContactSheet sheet(60, 2);
  eng::Texture frame(60, 80);
  // The frame is black, so a bright pixel found later can only come from the caption.
  frame.fill({0, 0, 0, 255});
  sheet.add(frame, "a caption far too long to stand on one or even two lines of a narrow cell");
  sheet.add(frame, "");
  eng::Texture grid = sheet.compose();
  // The neighbouring cell's caption area (its gap and the cell itself) stays background.
  int caption_row = grid.height() - 1 - (6 + 80 + 10);
  // The sheet is 80 + 40 + 6 + 6 = 132 high, which puts the row at 131 - 96 = 35, ten pixels into
  // the caption area. The scan starts two pixels past the first cell.
  for (int x = 6 + 60 + 2; x < grid.width(); ++x) EXPECT_EQ(grid.pixel(x, caption_row)[0], 34) << "x " << x;
  bool drawn = false;
  for (int x = 6; x < 6 + 60; ++x) drawn |= grid.pixel(x, caption_row)[0] > 100;
  EXPECT_TRUE(drawn) << "the caption's first line shows under its own thumbnail";
}

TEST(ContactSheet, AnEmptySheetIsAnError) {
  fa::ContactSheet sheet;
  EXPECT_THROW(sheet.write(temp_file("empty.png")), std::runtime_error);
}

// A full disk while the sheet is written leaves the last good sheet whole and says so.
TEST(ContactSheet, AFailedWriteKeepsTheLastGoodSheet) {
  const std::string path = temp_file("kept-sheet.png");
  fa::ContactSheet sheet(40, 2);
  eng::Texture frame(120, 160);
  frame.fill({200, 50, 50, 255});
  sheet.add(frame, "good");
  sheet.write(path);
  const auto good_size = std::filesystem::file_size(path);
  // Twenty more frames make the second sheet much larger than the first, so it cannot fit under
  // the limit set below.
  for (int i = 0; i < 20; ++i) sheet.add(frame, "more " + std::to_string(i));
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit full = old;
  // Only the soft limit is lowered, so the process may raise it again afterwards. The 100 bytes of
  // room let a write begin and then fail.
  full.rlim_cur = good_size + 100;
  // Passing the file size limit raises SIGXFSZ, which ends the process by default. Ignored, it
  // lets the write return an error instead, so this must come before the limit is set.
  auto old_signal = std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &full);
  // The message is kept and checked later, once the limit and the signal handler are back as they
  // were.
  std::string message;
  try {
    sheet.write(path);
  } catch (const std::runtime_error& e) {
    message = e.what();
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, old_signal);
  EXPECT_NE(message.find("cannot write '" + path + "'"), std::string::npos) << message;
  EXPECT_EQ(std::filesystem::file_size(path), good_size);
  // One frame gives a single column, 40 + 6 + 6 = 52 wide; the larger sheet would have been 98.
  EXPECT_EQ(test::read_png(path).width(), 52) << "still the sheet of one frame";
  std::filesystem::remove(path);
}

// The PNG reader checks the size a header claims before it allocates the pixels.
TEST(PngReader, RefusesImagesLargerThanItsLimitsBeforeReadingThem) {
  const std::string path = temp_file("claims-huge.png");
  // A 1 x 1 PNG whose header says 65535 x 65535.
  const std::vector<uint8_t> png = test::claiming_size(fa::PngCodec().encode_png(eng::Texture(1, 1)), 65535, 65535);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  fa::DecodedPng out;
  std::string error;
  EXPECT_FALSE(fa::decode_png_file(path, out, error));
  EXPECT_NE(error.find("it measures 65535x65535, more than 8192x8192"), std::string::npos) << error;
  // The refusal leaves the output without pixels, so nothing was allocated for the claimed size.
  EXPECT_TRUE(out.rgba.empty());
  const std::string small = temp_file("small.png");
  fa::write_frame_png(eng::Texture(30, 20), small);
  // The limit is one pixel narrower than the image. The next call allows exactly 30 x 20 and
  // succeeds, so the limit itself is still accepted.
  EXPECT_FALSE(fa::decode_png_file(small, out, error, {29, 20}));
  EXPECT_NE(error.find("it measures 30x20, more than 29x20"), std::string::npos) << error;
  EXPECT_TRUE(fa::decode_png_file(small, out, error, {30, 20})) << error;
  std::filesystem::remove(path);
  std::filesystem::remove(small);
}

}  // namespace
