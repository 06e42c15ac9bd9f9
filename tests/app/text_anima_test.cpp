/*
 * Runs the typing effect frame by frame and checks what the text widget shows. At start-up the
 * behaviour keeps the widget's text in `message` and empties the widget; a sequence then appends
 * one UTF-16 unit at a time with a pause after each. The tests sample the widget between frames,
 * and some change its text or hide its object while typing goes on.
 */
#include "app/text_anima.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/ui.hpp"
#include "support/scene_builder.hpp"

namespace {

// Frames of 0.1 s, so one frame plus a pause of 0.15 s takes three frames per unit.
struct Typing : testing::Test {
  Typing() : w(eng::WorldOptions{.frame_time = 0.1}) {}
  // The text must be in the widget before the first frame, since that is when the behaviour takes
  // it over.
  eng::Text& add(const std::u16string& units, bool active = true) {
    eng::SceneObject& o = w.make("Testo", nullptr, active);
    text = &o.add<eng::Text>();
    text->set_units(units);
    typer = &o.add<fa::text_anima>();
    typer->letterPaused = 0.15f;
    return *text;
  }
  // The widget's units after each of `n` frames.
  std::vector<std::u16string> shown(int n) {
    std::vector<std::u16string> out;
    for (int i = 0; i < n; ++i) {
      w.frames(1);
      out.push_back(text->units());
    }
    return out;
  }
  test::TestWorld w;
  eng::Text* text = nullptr;
  fa::text_anima* typer = nullptr;
};

TEST_F(Typing, TypesOneUnitPerFramePlusPause) {
  add(u"abc");
  // The units arrive in frames 1, 4 and 7.
  std::vector<std::u16string> expected = {u"a", u"a", u"a", u"ab", u"ab", u"ab", u"abc", u"abc", u"abc", u"abc"};
  EXPECT_EQ(shown(10), expected);
  EXPECT_EQ(typer->message, u"abc");
  EXPECT_EQ(w.world.running_sequences(), 0u);
}

TEST_F(Typing, AnEmptyTextStaysEmptyAndTypingEndsAtOnce) {
  add(u"");
  w.frames(1);
  EXPECT_EQ(text->units(), u"");
  EXPECT_EQ(w.world.running_sequences(), 0u);
}

TEST_F(Typing, ACharacterOutsideTheBasicPlaneTakesTwoSteps) {
  add(u"\U0001F600");
  w.frames(1);
  // The character is stored as two surrogates; the first stands alone until the second follows
  // three frames later.
  EXPECT_EQ(text->units(), std::u16string(1, u'\xD83D'));
  w.frames(3);
  EXPECT_EQ(text->units(), u"\U0001F600");
  EXPECT_EQ(text->text(), "\xF0\x9F\x98\x80");
}

TEST_F(Typing, TextWrittenMeanwhileStaysInFront) {
  add(u"ab");
  w.frames(1);
  // Typing appends to what the widget holds now, so "X" takes the place of "a" and "b" lands
  // behind it.
  text->set_units(u"X");
  w.frames(3);
  EXPECT_EQ(text->units(), u"Xb");
}

TEST_F(Typing, HidingTheObjectCutsTheTextForGood) {
  add(u"abc");
  w.frames(4);
  // Hiding ends the sequence after "ab", and showing the object again does not start a new one.
  text->object().set_active(false);
  w.frames(10);
  text->object().set_active(true);
  w.frames(10);
  EXPECT_EQ(text->units(), u"ab");
}

TEST(TypingFailures, WithoutATextWidgetNothingIsTyped) {
  test::TestWorld w;
  w.make("Testo").add<fa::text_anima>();
  w.frames(3);
  EXPECT_TRUE(w.logged("text_anima on 'Testo'"));
  EXPECT_EQ(w.world.running_sequences(), 0u);
}

}  // namespace
