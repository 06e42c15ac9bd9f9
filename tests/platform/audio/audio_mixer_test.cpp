#include "platform/audio/audio_mixer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace fa {
namespace {

// A mono clip at `rate` whose sample i is (i + 1) / 100: easy to recognise in a mix. The
// rates are powers of two so that positions add up exactly.
std::shared_ptr<const PcmClip> ramp(int frames, int rate = 64) {
  auto c = std::make_shared<PcmClip>();
  c->rate = rate, c->channels = 1;
  for (int i = 0; i < frames; ++i) c->samples.push_back(float(i + 1) / 100);
  return c;
}

std::vector<float> mix(std::vector<Voice>& voices, int frames, int rate) {
  std::vector<float> out(2 * frames, 7.0f);  // junk: the mixer must write every sample
  mix_voices(voices, out.data(), frames, rate);
  return out;
}

int source_a, source_b;  // identities of two audio sources

void expect_samples(const std::vector<float>& out, const std::vector<float>& expected) {
  ASSERT_EQ(out.size(), expected.size());
  for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6) << "sample " << i;
}

TEST(AudioMixer, SourceGain) {
  struct Case {
    bool mute;
    float volume, master, gain;
  };
  const Case cases[] = {{false, 1, 1, 1},           {true, 1, 1, 0},  {false, 1, 0, 0},
                        {false, 0.5f, 0.5f, 0.25f}, {false, 2, 1, 1}, {false, -1, 1, 0}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(source_gain(c.mute, c.volume, c.master), c.gain) << c.mute << " " << c.volume << " " << c.master;
}

TEST(AudioMixer, APlayingSourceSoundsOnBothSidesFromItsPosition) {
  std::vector<Voice> voices{{&source_a, ramp(50), 10.0 / 64, 0.5f, false}};  // from sample 10
  expect_samples(mix(voices, 3, 64), {0.055f, 0.055f, 0.06f, 0.06f, 0.065f, 0.065f});
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_DOUBLE_EQ(voices[0].position, 13.0 / 64);
}

TEST(AudioMixer, SilentVoicesWriteSilenceButKeepMoving) {
  // Gain 0 is what a muted source or a master volume of 0 gives.
  std::vector<Voice> voices{{&source_a, ramp(50), 0, 0, false}, {&source_b, ramp(50), 0.25, 0, false}};
  EXPECT_EQ(mix(voices, 4, 64), std::vector<float>(8, 0.0f));
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_DOUBLE_EQ(voices[1].position, 0.25 + 4.0 / 64);
}

TEST(AudioMixer, NoVoicesIsSilence) {
  std::vector<Voice> voices;
  EXPECT_EQ(mix(voices, 5, 44100), std::vector<float>(10, 0.0f));
}

TEST(AudioMixer, VoicesAddUpAndTheSumIsClipped) {
  auto loud = std::make_shared<PcmClip>(PcmClip{64, 1, std::vector<float>(10, 0.8f)});
  std::vector<Voice> voices{{&source_a, loud, 0, 1, false}, {&source_b, loud, 0, 0.25f, false}};
  expect_samples(mix(voices, 1, 64), {1.0f, 1.0f});
  voices[0].gain = 0.1f;
  expect_samples(mix(voices, 1, 64), {0.28f, 0.28f});
}

TEST(AudioMixer, AStereoClipKeepsItsSides) {
  auto stereo = std::make_shared<PcmClip>(PcmClip{64, 2, {0.1f, -0.2f, 0.3f, -0.4f}});
  std::vector<Voice> voices{{&source_a, stereo, 0, 1, false}};
  expect_samples(mix(voices, 2, 64), {0.1f, -0.2f, 0.3f, -0.4f});
}

TEST(AudioMixer, AClipAtAnotherRateIsResampled) {
  // A 64 Hz clip on a 256 Hz device: four output frames per clip frame, interpolated.
  std::vector<Voice> voices{{&source_a, ramp(10), 0, 1, false}};
  auto out = mix(voices, 5, 256);
  const float expected[] = {0.01f, 0.0125f, 0.015f, 0.0175f, 0.02f};
  for (int f = 0; f < 5; ++f) EXPECT_NEAR(out[2 * f], expected[f], 1e-6) << f;
}

TEST(AudioMixer, AVoiceEndsWithItsClipUnlessItLoops) {
  std::vector<Voice> voices{{&source_a, ramp(3), 2.0 / 64, 1, false}, {&source_b, ramp(3), 2.0 / 64, 1, true}};
  auto out = mix(voices, 3, 64);
  // Both play the last sample; then the looping one wraps to the start, the other is over.
  expect_samples(out, {0.06f, 0.06f, 0.01f, 0.01f, 0.02f, 0.02f});
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].source, &source_b);
}

TEST(AudioMixer, VoicesFollowTheEnginesSourcesKeepingTheirOwnPaceWhileInStep) {
  auto clip = ramp(1000), other = ramp(1000);
  std::vector<Voice> playing{{&source_a, clip, 1.03, 1, false}, {&source_b, clip, 2.0, 1, false}};
  std::vector<Voice> wanted{{&source_a, clip, 1.0, 0.5f, false},  // in step: keeps 1.03, takes the new gain
                            {&source_b, clip, 5.0, 1, false},     // jumped: takes 5.0
                            {&source_b, other, 0.0, 1, false}};   // a new clip for b: starts fresh
  auto next = follow_sources(playing, wanted, 0.15);
  ASSERT_EQ(next.size(), 3u);
  EXPECT_DOUBLE_EQ(next[0].position, 1.03);
  EXPECT_FLOAT_EQ(next[0].gain, 0.5f);
  EXPECT_DOUBLE_EQ(next[1].position, 5.0);
  EXPECT_DOUBLE_EQ(next[2].position, 0.0);
  // A source the engine no longer plays is dropped.
  EXPECT_TRUE(follow_sources(playing, {}, 0.15).empty());
}

TEST(AudioMixer, ALoopingVoiceThatWrappedJustBeforeTheEngineStaysInStep) {
  auto clip = ramp(1000);  // 15.625 s
  std::vector<Voice> playing{{&source_a, clip, 0.02, 1, true}};
  auto next = follow_sources(playing, {{&source_a, clip, 15.6, 1, true}}, 0.15);
  EXPECT_DOUBLE_EQ(next[0].position, 0.02);
}

}  // namespace
}  // namespace fa
