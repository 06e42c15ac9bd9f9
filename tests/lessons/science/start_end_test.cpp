/*
 * Checks a button that plays part of an audio clip, from a start time to an end time in seconds.
 * Excerpt puts the button, source and start_end on one object and runs one frame, without which a
 * click would not reach the behaviour. Tests then click, advance the world and read the source's
 * position and scheduled stop.
 */
#include "lessons/science/start_end.hpp"

#include <gtest/gtest.h>

#include "engine/components/ui.hpp"
#include "science_world.hpp"

namespace {

// A button playing seconds 2 to 5 of a 10-second clip, on the audio clock of half-second
// frames.
struct Excerpt {
  Excerpt() : t(eng::WorldOptions{.frame_time = 0.5}) {
    eng::SceneObject& o = t.make("estratto");
    button = &o.add<eng::Button>();
    source = &o.add<eng::AudioSource>();
    source->clip = eng::Asset<eng::AudioClip>::make(eng::AudioClip{"estratti_prova", "", 10});
    excerpt = &o.add<fa::start_end>();
    excerpt->Src = source;
    excerpt->firstMinTimef = 2;
    excerpt->firstMaxTime = 5;
    t.frames(1);  // start-up: the excerpt joins the button's clicks
  }
  double clock() { return t.world.platform().audio().clock(); }

  test::ScienceWorld t;
  eng::Button* button;
  eng::AudioSource* source;
  fa::start_end* excerpt;
};

TEST(StartEnd, AClickPlaysTheExcerptAndStopsItOnTheAudioClock) {
  Excerpt e;
  e.button->click();
  EXPECT_TRUE(e.source->playing());
  EXPECT_FLOAT_EQ(e.source->time(), 2);
  ASSERT_TRUE(e.source->scheduled_end());
  // The stop lies 5 - 2 = 3 s after the click on the audio clock, not at the clip position 5.
  EXPECT_DOUBLE_EQ(*e.source->scheduled_end(), e.clock() + 3);
  e.t.run_until(2.5);
  EXPECT_TRUE(e.source->playing());
  EXPECT_FLOAT_EQ(e.source->time(), 4.5);
  e.t.run_until(3);
  EXPECT_FALSE(e.source->playing());
}

TEST(StartEnd, AClickDuringPlaybackRestartsAndReplacesTheStop) {
  Excerpt e;
  e.button->click();
  e.t.run_until(2);
  e.button->click();
  EXPECT_FLOAT_EQ(e.source->time(), 2);
  // The second click comes at 2 s, so the stop moves from 3 s to 2 + 3 = 5 s. Still playing at 4.5
  // s shows that the first stop is gone.
  EXPECT_DOUBLE_EQ(*e.source->scheduled_end(), 5);
  e.t.run_until(4.5);
  EXPECT_TRUE(e.source->playing());
  e.t.run_until(5);
  EXPECT_FALSE(e.source->playing());
  EXPECT_EQ(e.source->plays(), 2);
}

TEST(StartEnd, EqualTimesStartAndStopAtOnce) {
  Excerpt e;
  e.excerpt->firstMaxTime = 2;
  e.button->click();
  EXPECT_EQ(e.source->plays(), 1);
  // The stop is due at the moment of the click, so one frame is enough to end playback.
  e.t.frames(1);
  EXPECT_FALSE(e.source->playing());
}

TEST(StartEnd, AMissingSourceStopsTheClick) {
  Excerpt e;
  e.excerpt->Src = nullptr;
  e.button->click();  // the button's event logs the error and goes on
  EXPECT_TRUE(e.t.logged("empty reference in field 'Src': expected an AudioSource, none is set"));
}

}  // namespace
