// The script parser: arguments, quoting and comments; each command's forms; every bad line
// fails naming its line.
#include <gtest/gtest.h>

#include "runner/script.hpp"

namespace {

using fa::Token;

std::vector<std::string> texts(const std::vector<Token>& tokens) {
  std::vector<std::string> out;
  for (auto& t : tokens) out.push_back(t.text);
  return out;
}

TEST(Tokenize, SpacesQuotesAndComments) {
  struct Case {
    const char* line;
    std::vector<std::string> tokens;
  } cases[] = {
      {"click Play", {"click", "Play"}},
      {"  frame\t 3  ", {"frame", "3"}},
      {"expect \"Page 3/Buttons\" active true", {"expect", "Page 3/Buttons", "active", "true"}},
      {R"(set T Text.text "say \"hi\" \\ bye")", {"set", "T", "Text.text", R"(say "hi" \ bye)"}},
      {"frame 3 # three frames", {"frame", "3"}},
      {"# a whole comment", {}},
      {"#2 is not a command", {}},
      {"expect canvas_totale/#19/#2 active false", {"expect", "canvas_totale/#19/#2", "active", "false"}},
      {"expect Img Image.color #1F98FF", {"expect", "Img", "Image.color", "#1F98FF"}},
      {"expect #3 name x", {"expect", "#3", "name", "x"}},
      {"expect x name \"\"", {"expect", "x", "name", ""}},
      {"", {}},
      {"frame 1\r", {"frame", "1"}},
  };
  for (auto& c : cases) EXPECT_EQ(texts(fa::tokenize(c.line)), c.tokens) << c.line;
  auto quoted = fa::tokenize("expect \"app\" name app");
  EXPECT_TRUE(quoted[1].quoted);
  EXPECT_FALSE(quoted[3].quoted);
}

TEST(Tokenize, BadQuoting) {
  for (const char* line : {"click \"Play", "click Pl\"ay\"", "click \"Play\"x", R"(click "a\nb")"})
    EXPECT_THROW(fa::tokenize(line), std::invalid_argument) << line;
}

TEST(ParseScript, CommandsAndTheirArguments) {
  auto script = fa::parse_script(
      "screen 800 600 landscape-left\n"
      "start fascicolo4a\n"
      "frame\n"
      "frame 20\n"
      "wait 1.5\n"
      "toggle Audio off\n"
      "choose Lingua 2\n"
      "call drop_down.sceltaLingua 1\n"
      "call close@Canvas_menu/Home.v1.back_home\n"
      "track PAG-07-08 tracked\n"
      "tracker paused\n"
      "dump\n"
      "dump app\n"
      "dump \"app\"\n"
      "expect app urls\n"
      "expect Cube world_position 1 2 3 ~0.01\n"
      "expect file Shot.png 1080 1920\n"
      "expect log cannot load scene\n",
      "s.session");
  ASSERT_EQ(script.size(), 18u);
  EXPECT_EQ(script[0].op, fa::Op::screen);
  EXPECT_EQ(script[0].orientation, "landscape-left");
  EXPECT_EQ(script[1].scene, "fascicolo4a");
  EXPECT_EQ(script[2].count, 1);
  EXPECT_EQ(script[3].count, 20);
  EXPECT_DOUBLE_EQ(script[4].seconds, 1.5);
  EXPECT_FALSE(script[5].on);
  EXPECT_EQ(script[6].index, 2);
  EXPECT_EQ(script[7].type, "drop_down");
  EXPECT_EQ(script[7].operation, "sceltaLingua");
  EXPECT_EQ(script[7].argument->text, "1");
  EXPECT_TRUE(script[7].path.empty());
  EXPECT_EQ(script[8].type, "close");
  EXPECT_EQ(script[8].path, "Canvas_menu/Home.v1");
  EXPECT_EQ(script[8].operation, "back_home");
  EXPECT_EQ(script[9].status, "tracked");
  EXPECT_EQ(script[10].event, "paused");
  EXPECT_TRUE(script[11].path.empty());
  EXPECT_TRUE(script[12].dump_app);
  EXPECT_FALSE(script[13].dump_app);
  EXPECT_EQ(script[13].path, "app");
  EXPECT_EQ(script[14].expect, fa::ExpectKind::app);
  EXPECT_TRUE(script[14].values.empty());
  EXPECT_EQ(script[15].values.size(), 3u);
  EXPECT_DOUBLE_EQ(*script[15].tolerance, 0.01);
  EXPECT_EQ(script[16].expect, fa::ExpectKind::file);
  EXPECT_EQ(script[16].width, 1080);
  EXPECT_EQ(script[17].text_arg, "cannot load scene");
  EXPECT_EQ(script[17].line, 18);
  EXPECT_EQ(script[17].where(), "s.session:18");
}

TEST(ParseScript, BadLinesNameTheirLine) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"jump 3", "s:2: unknown command 'jump'"},
      {"\"start\"", "s:2: unknown command 'start'"},
      {"frame 0", "s:2: bad frame count: '0'"},
      {"frame 2.5", "s:2: bad frame count: '2.5'"},
      {"frame 1 2", "s:2: usage: frame [N]"},
      {"wait -1", "s:2: bad number of seconds: '-1'"},
      {"wait soon", "s:2: bad number of seconds"},
      {"click", "s:2: usage: click PATH"},
      {"toggle Audio maybe", "s:2: usage: toggle PATH on|off"},
      {"choose Lingua -1", "s:2: bad entry index"},
      {"call nothing", "s:2: usage: call TYPE.OPERATION"},
      {"call .op", "s:2: usage: call TYPE.OPERATION"},
      {"call close@.back_home", "s:2: usage: call TYPE@PATH.OPERATION"},
      {"call a.b c d", "s:2: usage: call"},
      {"track PAG-07-08 seen", "s:2: unknown status 'seen'"},
      {"tracker stopped", "s:2: usage: tracker started|paused|resumed"},
      {"screen 800", "s:2: usage: screen W H [ORIENTATION]"},
      {"screen 800 600 sideways", "s:2: unknown orientation 'sideways'"},
      {"screen 100000 100000", "s:2: a screen side measures at most 16384 pixels"},
      {"set Cube world_position", "s:2: usage: set PATH PROPERTY VALUE..."},
      {"expect", "s:2: usage: expect PATH"},
      {"expect Cube", "s:2: usage: expect PATH PROPERTY VALUE..."},
      {"expect file a.png 10", "s:2: usage: expect file NAME W H"},
      {"expect log", "s:2: usage: expect log TEXT"},
      {"expect Cube x 1 ~abc", "s:2: bad tolerance '~abc'"},
      {"start ../etc", "s:2: bad scene name '../etc'"},
      {"dump a b", "s:2: usage: dump [PATH] or dump app"},
      {"click \"Play", "s:2: unterminated quoted argument"},
  };
  for (auto& c : cases) {
    try {
      fa::parse_script(std::string("start\n") + c.line + "\n", "s");
      ADD_FAILURE() << "parsed: " << c.line;
    } catch (const fa::ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.line << " -> " << e.what();
    }
  }
}

TEST(ParseScript, OnlyScreenComesBeforeStart) {
  EXPECT_NO_THROW(fa::parse_script("# comment\nscreen 10 10\nstart\n", "s"));
  EXPECT_THROW(fa::parse_script("frame\nstart\n", "s"), fa::ScriptError);
  EXPECT_NO_THROW(fa::parse_script("frame\n", "tour/10.session", true));
}

TEST(ParseNumber, ScriptNumbers) {
  EXPECT_EQ(fa::parse_number("2"), 2.0);
  EXPECT_EQ(fa::parse_number("-0.5"), -0.5);
  EXPECT_EQ(fa::parse_number("+1e-3"), 1e-3);
  for (const char* bad : {"", "1x", "nan", "inf", "1e999", "0x10", "- 1"}) EXPECT_FALSE(fa::parse_number(bad)) << bad;
}

}  // namespace
