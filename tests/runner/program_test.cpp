// The program as a whole: command line, the check of every build scene, the tour, and
// the exit statuses.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "runner/options.hpp"
#include "runner/program.hpp"
#include "support/scene_dir.hpp"

namespace {

namespace fs = std::filesystem;

// What one run left behind: its exit status and everything it wrote to the two streams.
struct Result {
  int status;
  std::string out, err;
};

// Gives each test its own scene folder with a valid build list of one scene. Tests that need
// another list or a broken scene overwrite the files before they call run().
class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.scene("build.json", R"({"scenes": ["a"]})");
    dir.scene("a.json", R"({"objects": [{"name": "Cube", "position": [1, 2, 3]}]})");
  }
  // Calls run_program inside the test process, with the scenes and output folders placed ahead of
  // the test's own arguments. Both streams are captured as strings, so a test can search messages
  // or parse the output as JSON.
  Result run(std::vector<std::string> args) {
    std::vector<std::string> all{"--scenes", dir.scenes().string(), "--out", (dir.root / "out").string()};
    all.insert(all.end(), args.begin(), args.end());
    std::ostringstream out, err;
    int status = fa::run_program(all, "/nowhere/fascicolo-ar", out, err);
    return {status, out.str(), err.str()};
  }
  // Writes the text to the same s.session each time, replacing the last script, so a returned path
  // is good only until the next call. Messages name a line as s.session:N.
  std::string session(const std::string& text) {
    auto file = dir.root / "s.session";
    dir.write(file, text);
    return file.string();
  }
  test::SceneDir dir;
};

// Each case fails on a different rule. For the screen size, "1080" has no separator and so breaks
// the WxH form, while "0x10" has the form but a width of 0, which is a bad size.
TEST_F(Program, BadCommandLinesExitTwoWithUsage) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--nope"}, "unknown argument '--nope'"},
      {{"--dt"}, "--dt needs a value"},
      {{"--dt", "0"}, "--dt: bad number '0'"},
      {{"--dt", "1e-300"}, "--dt: frames shorter than 1e-6 s are not played"},
      {{"--seed", "-1"}, "--seed: bad number '-1'"},
      {{"--screen", "1080"}, "--screen: expected WxH"},
      {{"--screen", "0x10"}, "--screen: bad size"},
      {{"--screen", "100000x100000"}, "--screen: bad size"},
      {{"--orientation", "flat"}, "--orientation: unknown orientation 'flat'"},
      {{"--load-seconds", "x"}, "--load-seconds: bad number"},
  };
  for (auto& c : cases) {
    Result r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("usage: fascicolo-ar"), std::string::npos);
  }
}

TEST_F(Program, ABrokenBuildSceneExitsTwoBeforeAnythingRuns) {
  // The good scene a comes first and the session starts it, not b. Status 2 therefore shows that
  // every scene on the build list is checked, not just those a session reaches.
  dir.scene("build.json", R"({"scenes": ["a", "b"]})");
  dir.scene("b.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
  Result r = run({"--session", session("start\n")});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("scenes/b.json: object 'X': component 0: unknown type 'Nope'"), std::string::npos) << r.err;
  // The output folder is not even created, which shows the check comes before any part of the
  // session.
  EXPECT_FALSE(fs::exists(dir.root / "out"));
}

TEST_F(Program, ExitStatusesOfSessions) {
  EXPECT_EQ(run({"--quiet", "--session", session("start\nexpect Cube world_position 1 2 3\n")}).status, 0);
  Result failed = run({"--quiet", "--session", session("start\nframe\nexpect Cube world_position 1 2 4\n")});
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err.find("s.session:3: expect Cube world_position 1 2 4: expected 1 2 4, found [1,2,3]"),
            std::string::npos)
      << failed.err;
  Result bad = run({"--session", session("start\n\nframe x\n")});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("s.session:3: bad frame count: 'x'"), std::string::npos) << bad.err;
  Result missing = run({"--session", (dir.root / "none.session").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot read the script"), std::string::npos);
}

// OpenCV's video and image input take longer to load than a whole headless start-up: a
// session with no camera must not load them.
TEST_F(Program, AHeadlessSessionLoadsNoVideoOrImageInput) {
  ASSERT_EQ(run({"--quiet", "--session", session("start\nframe 3\n")}).status, 0);
  // The session ran in this same process, so a library it had loaded would be listed among the
  // process's own memory maps.
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    EXPECT_EQ(line.find("libopencv_videoio"), std::string::npos) << line;
    EXPECT_EQ(line.find("libopencv_imgcodecs"), std::string::npos) << line;
  }
}

// Without --screen the screen is held as the orientation says; a size given wins.
TEST_F(Program, TheScreenFollowsTheOrientationUnlessItsSizeIsGiven) {
  struct Case {
    std::vector<std::string> args;
    int width, height;
    const char* orientation;
  };
  // Plain "landscape" is taken as landscape-left. A given size changes only the size: 1080x1920
  // with landscape-left keeps both as written, and 1280x720 alone stays portrait.
  const Case cases[] = {
      {{}, 1080, 1920, "portrait"},
      {{"--orientation", "landscape"}, 1920, 1080, "landscape-left"},
      {{"--orientation", "landscape-right"}, 1920, 1080, "landscape-right"},
      {{"--orientation", "landscape-left", "--screen", "1080x1920"}, 1080, 1920, "landscape-left"},
      {{"--screen", "1280x720"}, 1280, 720, "portrait"},
  };
  for (const Case& c : cases) {
    // With --quiet the trace stays out of the output, so what remains is the dump alone and parses
    // as JSON.
    std::vector<std::string> args{"--quiet", "--session", session("start\ndump app\n")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Result r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    auto app = nlohmann::json::parse(r.out);
    EXPECT_EQ(app["screen"], nlohmann::json::array({c.width, c.height})) << r.out;
    EXPECT_EQ(app["orientation"], c.orientation);
  }
}

TEST_F(Program, TraceLogAndDumps) {
  Result quiet = run({"--quiet", "--session", session("start\ndump Cube\n")});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(nlohmann::json::parse(quiet.out)["name"], "Cube");
  Result traced = run({"--session", session("start\nframe 2\n")});
  // A trace line holds the script's place, the app's time before the command runs and the command
  // itself, hence t=0 here.
  EXPECT_NE(traced.out.find("s.session:2  t=0  frame 2"), std::string::npos) << traced.out;
  auto log = dir.root / "log.txt";
  dir.scene("build.json", R"({"scenes": ["a", "b"]})");
  dir.scene("b.json", R"({"objects": []})");
  // A failed load writes an engine error, which goes to the log file.
  EXPECT_EQ(run({"--log", log.string(), "--session", session("start b\nstart c\n")}).status, 1);
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("error: scene 'c' is not in the build list"), std::string::npos) << text.str();
}

TEST_F(Program, WithoutASessionPlaysTheTourInNameOrder) {
  // The files are written in the reverse of their name order, so playing them in order of creation
  // would fail. The second script has no start of its own and expects frame 1, so it passes only
  // if it carries on in the world the first one started.
  dir.write(dir.root / "tour/10-second.session", "expect app frame 1\nframe\n");
  dir.write(dir.root / "tour/00-first.session", "start\n");
  Result r = run({"--verbose"});
  EXPECT_EQ(r.status, 0) << r.err;
  size_t first = r.out.find("tour/00-first.session:1");
  size_t second = r.out.find("tour/10-second.session:1");
  // A missing text gives npos, the largest size_t, which could pass the comparison below by
  // accident; both positions are asserted first.
  ASSERT_NE(first, std::string::npos) << r.out;
  ASSERT_NE(second, std::string::npos) << r.out;
  EXPECT_LT(first, second);
  // With neither a session nor a tour there is nothing to play, which counts as a usage error and
  // not as an empty success.
  fs::remove_all(dir.root / "tour");
  Result none = run({});
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.err.find("no tour"), std::string::npos);
}

// A first run prints what the tour did in a few lines; the trace is there when asked for.
TEST_F(Program, TheTourSaysWhatItDidAndKeepsItsTraceForTheLog) {
  dir.write(dir.root / "tour/00-only.session", "start\nexpect Cube world_position 1 2 3\nframe 2\n");
  auto log = dir.root / "tour.log";
  Result r = run({"--log", log.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  // The three script lines are start, expect and frame 2; the one expect among them is the single
  // check counted below.
  EXPECT_NE(r.out.find("The tour played 3 script lines (0.1 s of the app's time)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("all 1 checks held"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("It left in " + fs::absolute(dir.root / "out").string()), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("is in " + log.string()), std::string::npos) << r.out;
  // The trace is left out of the normal output but still written to the log, as the check on the
  // log's text shows.
  EXPECT_EQ(r.out.find("tour/00-only.session:3"), std::string::npos) << r.out;
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("tour/00-only.session:3  t=0  frame 2"), std::string::npos) << text.str();
  EXPECT_EQ(run({"--quiet"}).out, "");
}

TEST_F(Program, HelpExplainsEveryOptionAndIsTheReadmesText) {
  Result r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, fa::kHelp);
  // Each option is searched with a space on both sides, so it must stand as a whole word and
  // cannot be found inside a longer one.
  for (const char* option :
       {"--session", "--window", "--camera", "--targets",      "--scenes",   "--out",       "--log",
        "--verbose", "--quiet",  "--frames", "--every",        "--renderer", "--screen",    "--orientation",
        "--mobile",  "--dt",     "--seed",   "--load-seconds", "--site",     "--open-urls", "--help"})
    EXPECT_NE(r.out.find(std::string(" ") + option + " "), std::string::npos) << option;
  for (const char* part : {"Exit status", "Examples", "default: out"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part;
  std::ifstream in(fs::path(FA_SOURCE_DIR) / "README.md");
  const std::string readme(std::istreambuf_iterator<char>(in), {});
  // The help text must appear in the README character for character, so a change to kHelp needs
  // the same change there.
  EXPECT_NE(readme.find(fa::kHelp), std::string::npos) << "README.md must show `fascicolo-ar --help` as it is now:\n"
                                                       << fa::kHelp;
  // The two options contradict each other, and the program refuses the pair instead of letting one
  // win.
  EXPECT_EQ(run({"--verbose", "--quiet"}).status, 2);
}

// A script is read only up to its limits: a device that never ends, a huge file or a huge
// line is refused at once with its start quoted, before it fills the memory.
TEST_F(Program, ScriptsLargerThanAnyScriptExitTwo) {
  struct Case {
    const char* name;
    std::string script;  // a file's text, or the path of a device when it starts with /dev/
    const char* message;
  } cases[] = {
      {"endless device", "/dev/zero", "/dev/zero: the script is larger than 4 MiB"},
      {"huge file", "start\n" + std::string(5 << 20, '#'), "s.session: the script is larger than 4 MiB"},
      {"long line", "start\nframe " + std::string(5000, '1') + "\n",
       "s.session:2: the line is longer than 4096 characters: frame 1111111111111111111111111111111111..."},
      {"long line of control characters", "start\n" + std::string(5000, '\r'),
       "s.session:2: the line is longer than 4096 characters: ???"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // rfind with position 0 matches only at the start, so it works as a "starts with" test: a
    // device path is passed as it stands, other text is written to a session file.
    const std::string file = c.script.rfind("/dev/", 0) == 0 ? c.script : session(c.script);
    Result r = run({"--quiet", "--session", file});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err.substr(0, 300);
    // The quoted start must stay short, or a huge line would flood the terminal through its own
    // error message. Control characters are shown as question marks for the same reason of a
    // readable message.
    EXPECT_LT(r.err.size(), 300u);
  }
}

// A log that cannot be written whole (a full disk) is said once, and the run fails.
TEST_F(Program, ALogWriteFailureIsReportedOnceAndExitsOne) {
  // The failed start writes an engine error into the log.
  Result r = run({"--log", "/dev/full", "--session", session("start\nstart none\n")});
  EXPECT_EQ(r.status, 1);
  const std::string said = "cannot write the log file '/dev/full' (is the disk full?); the log is incomplete";
  ASSERT_NE(r.err.find(said), std::string::npos) << r.err;
  // The first and the last place found are the same only when the text occurs once.
  EXPECT_EQ(r.err.find(said), r.err.rfind(said)) << "said once: " << r.err;
}

// A run killed while it wrote leaves its new file unrenamed; the next run removes it, and
// leaves a file being written by a run still going (this one) alone.
TEST_F(Program, UnrenamedFilesOfKilledRunsAreRemoved) {
  // The child exits at once and is waited for, which yields the id of a process that has ended. It
  // uses _exit so that it does not run the parent's exit handlers or flush its copied buffers.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  const fs::path out = dir.root / "out";
  const fs::path stale = out / ("PictureShare.png." + std::to_string(gone) + "-3.part");
  // The run happens in this process, so a file carrying this process id belongs to a run still
  // going and must be kept.
  const fs::path running = out / ("PictureShare.png." + std::to_string(::getpid()) + "-3.part");
  // This name ends in .part but carries no process id, so it is not one of the program's own
  // unfinished files and must survive.
  const fs::path other = out / "notes.part";
  for (const fs::path& f : {stale, running, other}) dir.write(f, "x");
  EXPECT_EQ(run({"--quiet", "--session", session("start\n")}).status, 0);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(running));
  EXPECT_TRUE(fs::exists(other));
}

TEST(ProgramDefaults, ScenesComeFromTheSourceTreeUnlessBesideTheProgram) {
  // The given program path has no scenes folder beside it, so the source tree's is chosen.
  EXPECT_EQ(fa::default_scenes_dir("/nowhere/fascicolo-ar"), fs::path(FA_SOURCE_DIR) / "scenes");
}

}  // namespace
