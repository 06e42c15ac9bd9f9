// The script parser: arguments, quoting and comments; each command's forms; every bad line
// fails naming its line.
#include <gtest/gtest.h>

#include "runner/script.hpp"

namespace {

using fa::Token;

// Keeps the texts and drops the quoted flag, so token lists can be compared with plain strings;
// the flag is checked separately.
std::vector<std::string> texts(const std::vector<Token>& tokens) {
  std::vector<std::string> out;
  for (auto& t : tokens) out.push_back(t.text);
  return out;
}

// A # opens a comment at the start of a line, or later when a space follows it. After the first
// word, #3 or #1F98FF is an ordinary argument, which child paths and colours need. An empty pair
// of quotes still makes a token, and a trailing carriage return is dropped.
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
  // Both tokens read app, and only the flag tells them apart. The parser relies on it to keep an
  // object named app distinct from the app itself.
  auto quoted = fa::tokenize("expect \"app\" name app");
  EXPECT_TRUE(quoted[1].quoted);
  EXPECT_FALSE(quoted[3].quoted);
}

TEST(Tokenize, BadQuoting) {
  // In turn: a quote never closed, a quote opening inside a word, text straight after a closing
  // quote, and an escape other than a quote or a backslash. The last is a raw string, so the
  // tokenizer sees a backslash and an n.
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
  // Asserted first because the checks below index the script by position; each line gives one
  // command.
  ASSERT_EQ(script.size(), 18u);
  // std::get throws, failing the test, when a line parsed as another command.
  auto at = [&](size_t i) -> const fa::Action& { return script[i].action; };
  EXPECT_EQ(std::get<fa::cmd::Screen>(at(0)).orientation, eng::Orientation::landscape_left);
  EXPECT_EQ(std::get<fa::cmd::Start>(at(1)).scene, "fascicolo4a");
  // A frame command without a number means one frame.
  EXPECT_EQ(std::get<fa::cmd::Frames>(at(2)).count, 1);
  EXPECT_EQ(std::get<fa::cmd::Frames>(at(3)).count, 20);
  EXPECT_DOUBLE_EQ(std::get<fa::cmd::Wait>(at(4)).seconds, 1.5);
  EXPECT_FALSE(std::get<fa::cmd::Toggle>(at(5)).on);
  EXPECT_EQ(std::get<fa::cmd::Choose>(at(6)).index, 2);
  const auto& call = std::get<fa::cmd::Call>(at(7));
  EXPECT_EQ(call.type, "drop_down");
  EXPECT_EQ(call.operation, "sceltaLingua");
  EXPECT_EQ(call.argument->text, "1");
  EXPECT_TRUE(call.path.empty());
  const auto& call_at = std::get<fa::cmd::Call>(at(8));
  EXPECT_EQ(call_at.type, "close");
  // The operation is what follows the last dot, so a path may hold dots itself:
  // Canvas_menu/Home.v1.back_home splits into Canvas_menu/Home.v1 and back_home.
  EXPECT_EQ(call_at.path, "Canvas_menu/Home.v1");
  EXPECT_EQ(call_at.operation, "back_home");
  EXPECT_EQ(std::get<fa::cmd::Track>(at(9)).status, eng::TrackingStatus::tracked);
  EXPECT_EQ(std::get<fa::cmd::Tracker>(at(10)).event, fa::cmd::Tracker::Event::paused);
  EXPECT_TRUE(std::get<fa::cmd::Dump>(at(11)).path.empty());
  EXPECT_TRUE(std::holds_alternative<fa::cmd::DumpApp>(at(12)));
  // The quotes turn the word app into an object's path; without them the line above gives DumpApp.
  EXPECT_EQ(std::get<fa::cmd::Dump>(at(13)).path, "app");
  // A property with no values after it is accepted and leaves the list empty.
  EXPECT_TRUE(std::get<fa::cmd::ExpectApp>(at(14)).check.values.empty());
  const auto& expect = std::get<fa::cmd::Expect>(at(15));
  EXPECT_EQ(expect.path, "Cube");
  EXPECT_EQ(expect.check.property, "world_position");
  // The argument ~0.01 becomes the tolerance and is not counted as a fourth value.
  EXPECT_EQ(expect.check.values.size(), 3u);
  EXPECT_DOUBLE_EQ(*expect.check.tolerance, 0.01);
  EXPECT_EQ(std::get<fa::cmd::ExpectFile>(at(16)).width, 1080);
  EXPECT_EQ(std::get<fa::cmd::ExpectLog>(at(17)).text, "cannot load scene");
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
      // The message need only contain the expected text, so a case may give just its beginning.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.line << " -> " << e.what();
    }
  }
}

TEST(ParseScript, OnlyScreenComesBeforeStart) {
  EXPECT_NO_THROW(fa::parse_script("# comment\nscreen 10 10\nstart\n", "s"));
  EXPECT_THROW(fa::parse_script("frame\nstart\n", "s"), fa::ScriptError);
  // The third argument lifts the need for a start, for a script that carries on in a world already
  // running, such as a later part of the tour.
  EXPECT_NO_THROW(fa::parse_script("frame\n", "tour/10.session", true));
}

TEST(ParseNumber, ScriptNumbers) {
  EXPECT_EQ(fa::parse_number("2"), 2.0);
  EXPECT_EQ(fa::parse_number("-0.5"), -0.5);
  EXPECT_EQ(fa::parse_number("+1e-3"), 1e-3);
  // The whole text must be a finite decimal number: 1e999 overflows a double, 1x has a tail, and
  // nan, inf and hexadecimal are refused although strtod would take them.
  for (const char* bad : {"", "1x", "nan", "inf", "1e999", "0x10", "- 1"}) EXPECT_FALSE(fa::parse_number(bad)) << bad;
}

}  // namespace
