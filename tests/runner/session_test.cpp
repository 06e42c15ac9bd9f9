// The session runner against small scenes: what each command does, and the message a
// failing command gives.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "engine/components/texture.hpp"
#include "platform/system/png_codec.hpp"
#include "runner/behaviour_types.hpp"
#include "runner/session.hpp"
#include "scene_loader/scene_loader.hpp"
#include "support/probe.hpp"
#include "support/scene_dir.hpp"

namespace {

namespace fs = std::filesystem;
// The scene files kept in the source tree, with texts in them that the tests below quote. play
// compares its folder with this constant to decide which build list to use, so pass the constant
// itself rather than another spelling of the path.
const fs::path kTestScenes = fs::path(FA_SOURCE_DIR) / "tests/runner/scenes";

// Fixture that runs a script against a new world and hands back the failure text. The loader,
// world and dump stream are members, so a test can go on to look at objects, platform and dumps
// after play has returned.
class Play : public ::testing::Test {
 protected:
  // Types are registered before a script is checked or a scene is built, because both look types
  // up by name. The output folder must also exist before a test writes its pictures there.
  void SetUp() override {
    fa::register_all_types();
    test::register_probe();
    fs::create_directories(out());
  }
  fs::path out() const { return dir.root / "out"; }

  // Plays the script; returns the failure message, or "" when every command held.
  std::string play(const std::string& script, const fs::path& scenes = kTestScenes) {
    // A second play in the same test replaces the loader and the world, so references taken from
    // the first world, such as one returned by probe, no longer hold.
    loader = std::make_unique<fa::SceneLoader>(fa::SceneFolder(scenes));
    world = std::make_unique<eng::World>();
    world->platform().set_codec(std::make_unique<fa::PngCodec>());
    // The application's data paths and the session's output folder are the same directory. That is
    // what lets a file written by the app be found by `expect file` and listed by `expect app
    // files`.
    world->platform().application().set_data_paths(out().string(), out().string());
    // The list has to name scenes that exist in the chosen folder: alpha and beta in the source
    // tree, or just "a" in a scratch folder, which the test must have written itself.
    world->scenes().set_build_list(scenes == kTestScenes ? std::vector<std::string>{"alpha", "beta"}
                                                         : std::vector<std::string>{"a"});
    world->scenes().set_builder(loader->builder());
    // Runs once the codec, paths and scenes are set but before the session exists. Files the hook
    // writes through this world's own file store still count as written by the run.
    if (before_run) before_run(*world);
    // The source name "s" is what messages start with: a failure on the second line of the script
    // reads "s:2: ...". Parsing and checking stay outside the try, so a badly formed script ends
    // the test with an exception instead of being returned as a failure text.
    auto commands = fa::parse_script(script, "s");
    fa::Session::check(commands);
    fa::Session session(*world, fa::SessionOutput{nullptr, &dumps, out(), nullptr});
    try {
      session.run(commands);
    } catch (const fa::CheckFailure& e) {
      // Just CheckFailure turns into a return value; an exception of another type goes on to the
      // test framework and fails the test.
      return e.what();
    }
    return "";
  }
  // Takes the first object of that name in the current world. It needs an earlier play and an
  // object so named, since front() is called without a check for an empty list.
  test::runner_probe& probe(const std::string& name) {
    return world->objects_named(name).front()->get<test::runner_probe>();
  }

  // What the run does before its first command (write a file as the app would).
  std::function<void(eng::World&)> before_run;
  // Declared before the loader and the world, so it is destroyed after them: members go in reverse
  // order, the world first, then the loader its builder came from, then the scratch folder.
  test::SceneDir dir;
  std::unique_ptr<fa::SceneLoader> loader;
  std::unique_ptr<eng::World> world;
  // Not emptied between plays: the output of a second script in the same test follows that of the
  // first.
  std::ostringstream dumps;
};

TEST_F(Play, FailingCommandsNameLineExpectationAndFinding) {
  // 300 characters is more than common file systems allow in one name, so the lookup itself fails;
  // the command must still answer "no file". The string has to outlive the table, which keeps just
  // its c_str() pointer.
  static const std::string long_file_name = "expect file " + std::string(300, 'x') + ".png 1 1";
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"expect Scritta Text.text nope", "s:2: expect Scritta Text.text nope: expected nope, found \"ciao mondo\""},
      {"expect Scritta Text.txt x", "'Canvas/Scritta' has no property 'Text.txt'"},
      {"expect Lista Dropdown.options uno due", "expected uno due, found [\"uno\",\"due\",\"tre\"]"},
      {"expect Lista Dropdown.value 1.01", "expected 1.01, found 1"},
      {"expect Scritta Text.color #0000FE", "expected #0000FE, found [0,0,1,1]"},
      {"expect Scritta active false", "expected false, found true"},
      {"expect app nothing 1", "the app has no property 'nothing'"},
      {"expect app scene beta", "expected beta, found \"alpha\""},
      {"click Nessuno", "s:2: click Nessuno: no object 'Nessuno' in the loaded scenes"},
      {"click Scritta", "'Canvas/Scritta' has no Button"},
      {"click Interno", "cannot click 'Canvas/Nascosto/Interno': it is not active"},
      {"toggle Lista on", "'Canvas/Lista' has no Toggle"},
      {"choose Lista 3", "the dropdown has 3 entries"},
      {"track PAG-99-00 tracked", "no page target 'PAG-99-00' in the loaded scenes"},
      {"expect file none.png 1 1", "no file 'none.png'"},
      {long_file_name.c_str(), "no file 'xxxxxxxxxx"},
      {"expect log nothing like this", "no line of the log contains \"nothing like this\""},
      {"set Scritta Text.font_size big", "expected a number, found \"big\""},
      {"set Scatola Renderer.materials.0 x", "'Renderer.materials.0' cannot be set"},
      {"set Scatola AudioSource.playing true", "'AudioSource.playing' is state that cannot be set"},
      {"set Scritta colour 1", "'Canvas/Scritta' has no property 'colour'"},
      {"call ApplicationManager@Scritta.Quit", "'Canvas/Scritta' has no ApplicationManager"},
      {"start gamma", "scene 'gamma' is not in the build list"},
  };
  for (auto& c : cases) {
    std::string failure = play(std::string("start\n") + c.line + "\n");
    EXPECT_NE(failure.find(c.message), std::string::npos) << c.line << " -> " << failure;
  }
}

// Start leaves the app at frame 1 and time 0. Thirty more frames bring the time to 1, so a frame
// lasts 1/30 second, and waiting 0.5 gives 1.5, compared with a tolerance because the time is a
// sum of fractions. Esci sets the quit flag without ending the script, so Avanti can still change
// the scene.
TEST_F(Play, WidgetsTimeAndScenes) {
  EXPECT_EQ(play("start\n"
                 "expect app frame 1\n"
                 "expect app time 0\n"
                 "frame 30\n"
                 "expect app time 1\n"
                 "wait 0.5\n"
                 "expect app time 1.5 ~1e-6\n"
                 "choose Lista 0\n"
                 "expect Lista Dropdown.value 0\n"
                 "toggle Suono on\n"
                 "expect Suono Toggle.is_on true\n"
                 "click Esci\n"
                 "expect app quit true\n"
                 "click Avanti\n"
                 "expect app scene beta\n"
                 "expect app scenes beta\n"),
            "");
}

// Each set is read back, or seen through its effect: scaling Scatola moves its child's world
// position, and after the renaming the object answers to Cassa. The text 42 is expected in quotes
// because it stays a text. Alpha 80 in hexadecimal is 128, and 128/255 is about 0.502, hence the
// tolerance.
TEST_F(Play, SetChangesWhatTheDumpShows) {
  EXPECT_EQ(play("start\n"
                 "set Scatola local_scale 2 2 2\n"
                 "expect Scatola/Coperchio world_position 1 3 3\n"
                 "set Scatola name Cassa\n"
                 "expect Cassa name Cassa\n"
                 "set Lista Dropdown.options solo\n"
                 "expect Lista Dropdown.options solo\n"
                 "set Scritta Text.text 42\n"
                 "expect Scritta Text.text \"42\"\n"
                 "set Scritta Text.color #FF000080\n"
                 "expect Scritta Text.color 1 0 0 0.502 ~0.001\n"
                 "set Scritta active false\n"
                 "expect Scritta active false\n"),
            "");
}

TEST_F(Play, CallFindsTheBehaviourAndPassesItsArgument) {
  // The inactive probe comes first on purpose: a call without "@" must pass over it and reach
  // "On", while "@Off" names the inactive object explicitly. Menu starts at value 1, which is what
  // pick records.
  dir.scene("a.json", R"({"objects": [
    {"name": "Off", "active": false, "components": [{"type": "runner_probe"}]},
    {"name": "On", "components": [{"type": "runner_probe"}]},
    {"name": "Menu", "components": [{"type": "RectTransform"}, {"type": "Dropdown", "options": ["a", "b"], "value": 1}]}]})");
  EXPECT_EQ(play("start a\n"
                 "call runner_probe.ping\n"
                 "call runner_probe.take 3\n"
                 "call runner_probe.say \"two words\"\n"
                 "call runner_probe.pick Menu\n"
                 "call runner_probe@Off.take 4\n",
                 dir.scenes()),
            "");
  // Whole lists are compared, so a call delivered to the wrong probe shows up as an extra entry on
  // one side and a missing one on the other.
  EXPECT_EQ(probe("On").calls, (std::vector<std::string>{"ping", "take 3", "say two words", "pick 1"}));
  EXPECT_EQ(probe("Off").calls, (std::vector<std::string>{"take 4"}));
  // Whether "On" carries a suitable control is known once the scene is loaded, so this fails in
  // the run and not in the check. It comes last because the new play replaces the world that probe
  // reads.
  EXPECT_NE(play("start a\ncall runner_probe.pick On\n", dir.scenes()).find("'On' has no control that 'pick' takes"),
            std::string::npos);
}

TEST_F(Play, CallChecksTypesOperationsAndArgumentsBeforeRunning) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"call Nope.ping", "s:2: unknown type 'Nope'"},
      {"call runner_probe.explode", "s:2: 'runner_probe' has no operation 'explode'"},
      {"call runner_probe.take", "'take' takes a number argument"},
      {"call runner_probe.take three", "'take' takes a number argument"},
      {"call runner_probe.ping 1", "'ping' takes no argument"},
      {"call runner_probe.say", "'say' takes a text argument"},
      {"call runner_probe.pick", "'pick' takes a control"},
  };
  for (auto& c : cases) {
    try {
      // The check needs no world and no scene, just the registered types and their operations. A
      // wrong type, operation or argument is therefore reported before any command has had an
      // effect.
      fa::Session::check(fa::parse_script(std::string("start\n") + c.line, "s"));
      ADD_FAILURE() << c.line;
    } catch (const fa::ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST_F(Play, DumpsAreOneJsonObjectALine) {
  EXPECT_EQ(play("start\ndump\ndump Canvas/Nascosto\ndump app\n"), "");
  std::istringstream lines(dumps.str());
  std::string line;
  std::vector<nlohmann::json> parsed;
  while (std::getline(lines, line)) parsed.push_back(nlohmann::json::parse(line));
  // Stops the test here if there is too little output, before front() and back() are used. The
  // first line is then the scene's first object, which carries the main camera, and the last is
  // the app, because "dump app" ends the script.
  ASSERT_GT(parsed.size(), 5u);
  const nlohmann::json& first = parsed.front();
  for (const char* key : {"name", "path", "tag", "active_self", "active", "local_position", "local_euler",
                          "local_scale", "world_position"})
    EXPECT_TRUE(first.contains(key)) << key;
  EXPECT_TRUE(first["Camera"]["main"].get<bool>());
  const nlohmann::json& app = parsed.back();
  for (const char* key :
       {"scene", "scenes", "time", "frame", "quit", "urls", "master_volume", "resolution", "target_frame_rate",
        "sleep_timeout", "focus_mode", "files", "shadow_cascades", "shadow_distance", "gui"})
    EXPECT_TRUE(app.contains(key)) << key;
  EXPECT_EQ(app["focus_mode"], "default");
  // "dump PATH" prints the subtree: Nascosto and its two children.
  size_t nascosto = 0;
  // The path is counted twice: once in the dump of the whole scene and once in that of the
  // subtree. Lookup on a json that is not const adds a null where the key is absent, so a line
  // without a path simply does not match.
  for (auto& p : parsed)
    if (p["path"] == "Canvas/Nascosto") nascosto++;
  EXPECT_EQ(nascosto, 2u);
}

// A script is the user's own file and may hold bytes that are not UTF-8; what it sets must
// still dump as JSON, and a check on it must still give its message.
TEST_F(Play, TextsThatAreNotUtf8DumpAndCompareAsJson) {
  // The byte E8 is è in Latin-1 but is incomplete as UTF-8. The object must still be found under
  // the bytes the script gave it, both by dump here and by expect below.
  EXPECT_EQ(play("start\nset Scritta name \"caff\xe8\"\ndump \"caff\xe8\"\n"), "");
  nlohmann::json line;
  ASSERT_NO_THROW(line = nlohmann::json::parse(dumps.str())) << dumps.str();
  // EF BF BD is U+FFFD, the replacement character, standing in for the one invalid byte.
  EXPECT_EQ(line["name"], "caff\xEF\xBF\xBD");
  EXPECT_NE(
      play("start\nset Scritta name \"caff\xe8\"\nexpect \"caff\xe8\" name caffe\n").find("expected caffe, found"),
      std::string::npos);
}

TEST_F(Play, ExpectFileReadsThePngSize) {
  // Width and height differ, so a reader that swapped them would be caught.
  eng::Texture image(5, 3);
  auto bytes = fa::PngCodec().encode_png(image);
  // Every play builds a new world with a file store of its own, so the hook writes both files
  // again for each of the three scripts. An ASSERT in here leaves just the lambda, not the test.
  before_run = [&](eng::World& w) {
    std::string error;
    ASSERT_TRUE(w.platform().files().write_all((out() / "shot.png").string(), bytes, error));
    ASSERT_TRUE(w.platform().files().write_all((out() / "not.png").string(), {'t', 'e', 'x', 't'}, error));
  };
  EXPECT_EQ(play("start\nexpect file shot.png 5 3\n"), "");
  EXPECT_NE(play("start\nexpect file shot.png 3 5\n").find("expected 3x5, found 5x3"), std::string::npos);
  EXPECT_NE(play("start\nexpect file not.png 1 1\n").find("'not.png' is not a readable PNG"), std::string::npos);
}

// `expect file` reads only what this run wrote in the output folder: not a stale picture
// of an earlier run whose capture has now failed, nor any file elsewhere.
TEST_F(Play, ExpectFileReadsOnlyFilesThisRunWroteInTheOutputFolder) {
  const auto bytes = fa::PngCodec().encode_png(eng::Texture(5, 3));
  std::string error;
  // Written through a separate FileStore, so the world's own store has no record of the file
  // although it lies in the right folder.
  ASSERT_TRUE(eng::FileStore().write_all((out() / "earlier.png").string(), bytes, error));
  ASSERT_TRUE(eng::FileStore().write_all((dir.root / "outside.png").string(), bytes, error));
  struct Case {
    std::string name, message;
  };
  for (const Case& c : {Case{"earlier.png", "'earlier.png' in " + out().string() + " was not written by this run"},
                        Case{"../outside.png", "'../outside.png' is not a file name inside"},
                        Case{(dir.root / "outside.png").string(), "is not a file name inside"},
                        Case{"/etc/passwd", "'/etc/passwd' is not a file name inside"}}) {
    // The size asked for is the true size of the pictures written above. If one of them were read,
    // the command would succeed, so the failure can only come from the rule about where the file
    // came from.
    const std::string message = play("start\nexpect file " + c.name + " 5 3\n");
    EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
  }
}

// The requests are made on the platform directly, then a second session reads them back from the
// same world. Calling play again would not do, as it would replace that world and lose the
// requests.
TEST_F(Play, AppDumpShowsWhatThePlatformWasAsked) {
  EXPECT_EQ(play("start\n"), "");
  auto& platform = world->platform();
  platform.screen().set_sleep_timeout(eng::Screen::kSleepNever);
  platform.screen().request_resolution(720, 1280, true);
  platform.tracker().set_focus_mode(eng::FocusMode::continuous_auto);
  platform.application().open_url("https://a");
  std::string error;
  platform.files().write_all((out() / "x.png").string(), {1}, error);
  // One step takes the app from frame 1, where start left it, to the frame 2 expected below.
  world->step();
  auto commands = fa::parse_script(
      "start\nexpect app sleep_timeout never\nexpect app resolution 720 1280\nexpect app focus_mode continuous-auto\n"
      "expect app urls https://a\nexpect app files x.png\nexpect app frame 2\n",
      "s");
  fa::Session session(*world, fa::SessionOutput{nullptr, &dumps, out(), nullptr});
  // The world already has its scene loaded, so "start" is taken out and the checks run against the
  // state prepared above.
  commands.erase(commands.begin());
  EXPECT_NO_THROW(session.run(commands));
}

}  // namespace
