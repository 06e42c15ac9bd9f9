// Text layout: rich-text tags, wrapping and alignment.
#include "platform/render/text_layout.hpp"

#include <gtest/gtest.h>

#include "render_test_support.hpp"

namespace {

TEST(Utf8, DecodesItalianLettersAndTheBulletAndReplacesBadBytes) {
  EXPECT_EQ(fa::decode_utf8("è•"), std::u32string(U"è•"));
  EXPECT_EQ(fa::decode_utf8("a\xffz"), std::u32string(U"a\uFFFDz"));
  // Each byte of the broken sequence gives its own replacement character, so two bytes give two.
  EXPECT_EQ(fa::decode_utf8("\xe2\x80"), std::u32string(U"\uFFFD\uFFFD")) << "a cut-off sequence";
}

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    gl = test::install_gl_renderer(w, why);  // the atlas needs a current GL context
    if (!gl) GTEST_SKIP() << "no OpenGL ES 3 through EGL here: " << why;
    font = std::make_unique<fa::FontAtlas>();
  }
  fa::TextBlock lay(const std::string& s, fa::TextStyle style) { return fa::layout_text(*font, s, style); }

  test::TestWorld w;
  fa::GlRenderer* gl = nullptr;
  // Declared after w and so destroyed before it, while the world and the renderer it owns still
  // exist.
  std::unique_ptr<fa::FontAtlas> font;
};

TEST_F(TextLayoutTest, TagsDoNotShowAndChangeTheColour) {
  fa::TextStyle style;
  auto plain = lay("ab", style);
  auto tagged = lay("<b>a</b><color=#FF0000>b</color>", style);
  // Has to stop the test on failure, because the next lines index both glyphs.
  ASSERT_EQ(tagged.glyphs.size(), 2u);
  EXPECT_EQ(tagged.glyphs[1].color, (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(tagged.glyphs[0].color, eng::Color::white());
  EXPECT_GE(tagged.width, plain.width) << "bold is at least as wide";
  style.rich = false;
  EXPECT_GT(lay("<b>a</b>", style).glyphs.size(), 2u) << "without rich text the tags show";
  // All nine characters of the tag, brackets included, come out as glyphs.
  EXPECT_EQ(lay("<unknown>", fa::TextStyle{}).glyphs.size(), 9u) << "an unknown tag shows as text";
}

TEST_F(TextLayoutTest, WrapsWordsAtTheWidth) {
  fa::TextStyle style;
  style.size = 20;
  float one_line = lay("uno due tre quattro", style).height;
  style.wrap_width = 60;
  auto wrapped = lay("uno due tre quattro", style);
  // More than 2.5 times the height of one line means that the four words took at least three
  // lines.
  EXPECT_GT(wrapped.height, one_line * 2.5f);
  // One font size of slack is allowed beyond the wrap width.
  EXPECT_LE(wrapped.width, 60.0f + 20);
}

TEST_F(TextLayoutTest, AlignsInTheBox) {
  fa::TextStyle style;
  style.box_width = 200, style.box_height = 100;
  struct Case {
    const char* alignment;
    bool left, top;
  };
  for (Case c : {Case{"upper_left", true, true}, Case{"lower_right", false, false}}) {
    style.alignment = c.alignment;
    auto block = lay("x", style);
    ASSERT_EQ(block.glyphs.size(), 1u);
    // The box is 200 x 100, so 100 and 50 are its middle lines. y grows downwards here: a glyph at
    // the top has the smaller y0.
    EXPECT_EQ(block.glyphs[0].x0 < 100, c.left) << c.alignment;
    EXPECT_EQ(block.glyphs[0].y0 < 50, c.top) << c.alignment;
  }
}

}  // namespace
