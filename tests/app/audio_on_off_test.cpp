#include "app/audio_on_off.hpp"

#include <gtest/gtest.h>

#include "engine/components/ui.hpp"
#include "engine/core/world.hpp"

namespace {

// Two scenes, each with a sound toggle; "shown_off" shows its toggle switched off.
struct SoundSwitch : testing::Test {
  SoundSwitch() {
    for (const char* name : {"with_switch", "shown_off"}) {
      bool on = std::string(name) == "with_switch";
      world.scenes().add_scene(name, [on](eng::World& w, eng::Scene&) {
        eng::SceneObject& o = w.create_object("Audio");
        // Set silently and before the switch is added, so the starting state does not count as a
        // user's change.
        o.add<eng::Toggle>().set_is_on_silently(on);
        o.add<fa::audio_on_off>();
      });
    }
  }
  void open(const char* scene) {
    world.scenes().load(scene);
    world.step();
  }
  eng::Toggle& toggle() { return world.find("Audio")->get<eng::Toggle>(); }
  float volume() { return world.platform().audio().master_volume(); }
  eng::World world;
};

TEST_F(SoundSwitch, OffMutesAndOnRestoresFullVolume) {
  open("with_switch");
  // A volume other than 1 shows that switching on sets full volume instead of bringing back the
  // earlier 0.4.
  world.platform().audio().set_master_volume(0.4f);
  toggle().set_is_on(false);
  EXPECT_EQ(volume(), 0.0f);
  toggle().set_is_on(true);
  EXPECT_EQ(volume(), 1.0f);
}

// The toggle shows the sound as it is: the scene's "off" does not mute the app, and the
// toggle shows on.
TEST_F(SoundSwitch, AToggleShownOffDoesNotMuteAtStartAndShowsTheSoundOn) {
  open("shown_off");
  world.step();
  EXPECT_EQ(volume(), 1.0f);
  EXPECT_TRUE(toggle().is_on());
  toggle().set_is_on(true);
  toggle().set_is_on(false);
  EXPECT_EQ(volume(), 0.0f);
}

TEST_F(SoundSwitch, MutingSurvivesASceneChange) {
  open("with_switch");
  toggle().set_is_on(false);
  open("shown_off");
  EXPECT_FALSE(toggle().is_on());
  open("with_switch");  // the scene shows its toggle on, yet the app stays muted
  EXPECT_FALSE(toggle().is_on());
  EXPECT_EQ(volume(), 0.0f);
  toggle().set_is_on(true);
  EXPECT_EQ(volume(), 1.0f);
}

TEST(SoundSwitchFailures, WithoutAToggleTheSwitchDoesNothing) {
  eng::World world;
  world.scenes().add_scene("s", [](eng::World& w, eng::Scene&) { w.create_object("Audio").add<fa::audio_on_off>(); });
  world.scenes().load("s");
  world.step();
  EXPECT_TRUE(world.log().contains("audio_on_off on 'Audio'"));
}

}  // namespace
