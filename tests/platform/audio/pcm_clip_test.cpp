/*
 * Decodes freshly made speech, a sound from the app's assets and files that cannot be decoded, and
 * checks the clip or the reason given. The decoder returns a result that tests false on failure
 * and puts the reason into the string passed to it.
 */
#include "platform/audio/pcm_clip.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fa {
namespace {

namespace fs = std::filesystem;

class PcmClipTest : public ::testing::Test {
 protected:
  PcmClipTest() {
    // The process id keeps test runs going on at the same time out of each other's directory,
    // which the destructor deletes.
    dir = fs::temp_directory_path() / ("fa_pcm_clip_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  ~PcmClipTest() override { fs::remove_all(dir); }
  static bool have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
  }
  fs::path dir;
};

TEST_F(PcmClipTest, DecodesASpokenClipMadeWithTheSpeechTools) {
  if (!have("espeak-ng") || !have("oggenc")) GTEST_SKIP() << "espeak-ng or oggenc is not installed";
  fs::path wav = dir / "ciao.wav", ogg = dir / "ciao.ogg";
  // The && makes the exit status cover both tools: if the speech step fails, oggenc does not run
  // and the status is not 0.
  std::string make = "espeak-ng -v it -w '" + wav.string() + "' 'ciao a tutti' >/dev/null 2>&1 && oggenc -Q -o '" +
                     ogg.string() + "' '" + wav.string() + "'";
  ASSERT_EQ(std::system(make.c_str()), 0);
  std::string error;
  auto clip = decode_ogg_file(ogg, error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->channels, 1);
  EXPECT_EQ(clip->rate, 22050);  // espeak-ng speaks at 22050 Hz
  EXPECT_GT(clip->seconds(), 0.3);
  EXPECT_LT(clip->seconds(), 5.0);
  float peak = 0;
  for (float s : clip->samples) peak = std::max(peak, std::abs(s));
  EXPECT_GT(peak, 0.05f);  // speech, not silence
  // Lossy coding can overshoot full scale slightly, so the limit lies just above 1.
  EXPECT_LE(peak, 1.01f);
}

TEST_F(PcmClipTest, DecodesAClipOfTheApp) {
  std::string error;
  auto clip = decode_ogg_file(fs::path(FA_SOURCE_DIR) / "assets/audio/excerpts/area.ogg", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->rate, 22050);
  EXPECT_EQ(clip->channels, 1);
  // Samples and frames are equal in number only because the clip has one channel.
  EXPECT_EQ(clip->samples.size(), clip->frames());
  EXPECT_GT(clip->seconds(), 0.5);
}

TEST_F(PcmClipTest, AMissingOrForeignFileIsAnErrorNamingTheReason) {
  // The stream is a temporary, so the file is written and closed before the decoder opens it.
  std::ofstream(dir / "fake.ogg") << "this is not a sound";
  struct Case {
    fs::path file;
    const char* reason;
  };
  const Case cases[] = {{dir / "nothing.ogg", "no such file"}, {dir / "fake.ogg", "not an Ogg Vorbis file"}};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(decode_ogg_file(c.file, error)) << c.file;
    EXPECT_EQ(error, c.reason) << c.file;
  }
}

}  // namespace
}  // namespace fa
