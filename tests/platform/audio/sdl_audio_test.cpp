/*
 * Tests how the audio service turns the scene's audio sources into voices, with and without an
 * output device. The fixture chooses SDL's driver through an environment variable, builds the
 * service, gives it to the test world's platform and keeps a plain pointer to it for the checks.
 * That pointer is null until use_driver runs, so each test calls it first. Sources are then made
 * in the same world, and a test either runs frames or asks for the wanted voices directly.
 */
#include "platform/audio/sdl_audio.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/components/audio_source.hpp"
#include "support/scene_builder.hpp"

namespace fa {
namespace {

// Runs the audio service on SDL's given driver: "dummy" plays into nothing, an unknown
// name is a machine without sound.
class SdlAudioTest : public ::testing::Test {
 protected:
  // SDL takes its driver from the environment when its audio starts, so the variable is set before
  // the service is built.
  void use_driver(const char* driver) {
    ::setenv("SDL_AUDIODRIVER", driver, 1);
    auto a = std::make_unique<SdlAudio>(std::filesystem::path(FA_SOURCE_DIR) / "assets");
    audio = a.get();
    t.world.platform().set_audio(std::move(a));
  }
  ~SdlAudioTest() override {
    // The destructor's body runs before the members are destroyed, so the world still stands while
    // a plain service takes the place of the SDL one.
    t.world.platform().set_audio(std::make_unique<eng::AudioService>());
    old ? ::setenv("SDL_AUDIODRIVER", old->c_str(), 1) : ::unsetenv("SDL_AUDIODRIVER");
  }
  eng::AudioSource& source(const std::string& name, const std::string& path, bool active = true) {
    auto& s = t.make(name, nullptr, active).add<eng::AudioSource>();
    s.clip = eng::Asset<eng::AudioClip>::make(eng::AudioClip{name, path, 2.0f});
    return s;
  }
  static std::optional<std::string> env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  }
  // Read while the fixture is constructed, before use_driver can overwrite the variable; nullopt
  // means it was not set and must be unset again.
  std::optional<std::string> old = env("SDL_AUDIODRIVER");
  test::TestWorld t;
  SdlAudio* audio = nullptr;
};

TEST_F(SdlAudioTest, WithoutAnAudioDeviceTheAppRunsSilentAndSaysSoOnce) {
  use_driver("no_such_driver");
  EXPECT_FALSE(audio->has_device());
  source("narration", "audio/excerpts/area.ogg").play();
  t.frames(3);
  int told = 0;
  for (auto& line : t.world.log().lines()) told += line.text.find("audio: no audio device, the app runs silent") == 0;
  EXPECT_EQ(told, 1);
}

TEST_F(SdlAudioTest, EveryPlayingSourceOfAnActiveObjectWithAClipFileSounds) {
  use_driver("no_such_driver");
  auto& playing = source("playing", "audio/excerpts/area.ogg");
  auto& muted = source("muted", "audio/excerpts/area.ogg");
  source("stopped", "audio/excerpts/perimetro.ogg");  // never played
  auto& hidden = source("hidden", "audio/excerpts/area.ogg", false);
  auto& no_file = source("no_file", "");
  // The hidden and the fileless source are played too, so only the inactive object and the empty
  // path can keep them out.
  for (auto* s : {&playing, &muted, &hidden, &no_file}) s->play();
  muted.mute = true;
  playing.volume = 0.5f;
  audio->set_master_volume(0.5f);
  playing.set_time(0.75f);

  auto voices = audio->wanted_voices(t.world);
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_EQ(voices[0].source, &playing);
  // The source's volume times the master volume: 0.5 * 0.5 = 0.25. A muted source keeps its voice,
  // with gain 0.
  EXPECT_FLOAT_EQ(voices[0].gain, 0.25f);
  EXPECT_DOUBLE_EQ(voices[0].position, 0.75);
  EXPECT_EQ(voices[1].source, &muted);
  EXPECT_FLOAT_EQ(voices[1].gain, 0.0f);
  // One decoded clip serves every source that plays it.
  EXPECT_EQ(voices[0].clip, voices[1].clip);
  EXPECT_EQ(voices[0].clip->rate, 22050);
}

TEST_F(SdlAudioTest, AClipThatCannotBeDecodedIsReportedOnceAndSkipped) {
  use_driver("no_such_driver");
  source("broken", "pages/PAG-03-04.png").play();
  EXPECT_TRUE(audio->wanted_voices(t.world).empty());
  // The second request would log the failure again if the service did not remember it.
  EXPECT_TRUE(audio->wanted_voices(t.world).empty());
  int told = 0;
  for (auto& line : t.world.log().lines())
    told += line.text == "audio: cannot play 'assets/pages/PAG-03-04.png': not an Ogg Vorbis file";
  EXPECT_EQ(told, 1);
}

TEST_F(SdlAudioTest, OnADeviceFramesHandTheVoicesToTheMixer) {
  use_driver("dummy");
  if (!audio->has_device()) GTEST_SKIP() << "SDL has no dummy audio driver";
  EXPECT_GT(audio->device_rate(), 0);
  source("narration", "audio/excerpts/area.ogg").play();
  t.frames(5);
  EXPECT_FALSE(t.logged("audio:"));
}

}  // namespace
}  // namespace fa
