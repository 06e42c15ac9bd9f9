// Pixels a graphics backend hands over late: the first read or change fetches them once,
// and writes that replace every pixel make the fetch moot.
#include "engine/components/texture.hpp"

#include <gtest/gtest.h>

namespace {

// Makes fetch callbacks that paint a known red value and count their runs. The callbacks hold a
// pointer to the counter, so it must exist whenever one of them runs.
struct FetchCounter {
  int calls = 0;
  eng::Texture::Fetch fetch(uint8_t red) {
    return [this, red](std::vector<uint8_t>& bytes) {
      ++calls;
      // Pixels are four bytes wide and the fourth byte is left alone. A 2x2 texture has 16 bytes,
      // so i takes 0, 4, 8 and 12.
      for (size_t i = 0; i < bytes.size(); i += 4) bytes[i] = red, bytes[i + 1] = 0, bytes[i + 2] = 0;
    };
  }
};

TEST(TexturePendingFetch, TheFirstReadFetchesOnceAndLaterReadsSeeTheSamePixels) {
  eng::Texture t(4, 2);
  FetchCounter counter;
  t.set_pending_fetch(counter.fetch(200));
  EXPECT_TRUE(t.fetch_pending());
  EXPECT_EQ(counter.calls, 0) << "nothing is fetched before someone reads";
  EXPECT_EQ(t.pixel(3, 1)[0], 200);
  // The last pixel was read first and this is the first byte, so a single fetch has to cover the
  // whole texture.
  EXPECT_EQ(t.bytes()[0], 200);
  EXPECT_EQ(counter.calls, 1);
  EXPECT_FALSE(t.fetch_pending());
}

TEST(TexturePendingFetch, ANewerDrawReplacesTheOlderFetch) {
  eng::Texture t(2, 2);
  FetchCounter counter;
  t.set_pending_fetch(counter.fetch(10));
  t.set_pending_fetch(counter.fetch(90));
  EXPECT_EQ(t.pixel(0, 0)[0], 90);
  EXPECT_EQ(counter.calls, 1);
}

TEST(TexturePendingFetch, ChangingOnePixelKeepsTheFetchedOthers) {
  eng::Texture t(2, 2);
  FetchCounter counter;
  t.set_pending_fetch(counter.fetch(120));
  // The fetch must come before this write; run later, it would paint 120 over the new pixel.
  t.set_pixel(0, 0, {1, 2, 3, 4});
  EXPECT_EQ(counter.calls, 1);
  EXPECT_EQ(t.pixel(0, 0)[0], 1);
  EXPECT_EQ(t.pixel(1, 1)[0], 120);
}

TEST(TexturePendingFetch, FillingOrResizingDropsTheFetch) {
  FetchCounter counter;
  eng::Texture filled(2, 2), resized(2, 2);
  filled.set_pending_fetch(counter.fetch(50));
  filled.fill({7, 7, 7, 255});
  resized.set_pending_fetch(counter.fetch(50));
  resized.resize(3, 3);
  EXPECT_EQ(filled.pixel(1, 1)[0], 7);
  // Red is 255 here, not the pending 50, so the resized texture has fresh pixels of its own.
  EXPECT_EQ(resized.pixel(2, 2)[0], 255);
  EXPECT_EQ(counter.calls, 0);
}

TEST(TexturePendingFetch, CopyingABlockReadsTheSourcesFetchedPixels) {
  eng::Texture source(2, 2), dest(2, 2);
  FetchCounter counter;
  source.set_pending_fetch(counter.fetch(33));
  // The copy counts as a read of the source, so it triggers the source's fetch.
  dest.read_pixels(source, {0, 0, 2, 2}, 0, 0);
  EXPECT_EQ(dest.pixel(1, 0)[0], 33);
  EXPECT_EQ(counter.calls, 1);
}

}  // namespace
