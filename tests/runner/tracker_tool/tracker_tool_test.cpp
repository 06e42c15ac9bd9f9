/*
 * Runs the tracker command inside the test process: run_tool passes it a made-up command line and
 * returns its exit status with both captured output streams. The fixture draws target pages and
 * camera frames once into a folder that its tests share, and deletes the folder at the end. Tests
 * of option parsing and of the JSON text call those functions directly, without images. Printed
 * times vary from run to run, so output of whole runs is compared in pieces, while the formatting
 * functions are compared as complete lines.
 */
#include "runner/tracker_tool/tracker_tool.hpp"
#include "runner/tracker_tool/json_lines.hpp"
#include "runner/tracker_tool/tool_options.hpp"

#include "platform/tracker/synthetic_views.hpp"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace fa::tracker {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int status;
  std::string out, err;
};

// Puts the program and subcommand names in front, as a shell call would have them. The pointers
// are taken only after that insertion, because growing the vector could move the strings, and args
// must then stay unchanged until the tool returns.
ToolRun run_tool(std::vector<std::string> args) {
  args.insert(args.begin(), {"fascicolo-ar", "tracker"});
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  int status = tracker_tool_main(int(argv.size()), argv.data());
  std::string out = ::testing::internal::GetCapturedStdout();
  return {status, out, ::testing::internal::GetCapturedStderr()};
}

// Splits at newlines and drops them. A last line without a newline still counts, and an empty text
// gives no lines.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class TrackerToolTest : public ::testing::Test {
 protected:
  // Four frames show the second page, shifted by 0, 2, 4 and 6 so that it seems to move slowly;
  // the fifth is clutter without any page. Targets take their names from their files, so the page
  // in view is reported as PAG-05-06.
  static void SetUpTestSuite() {
    root_ = testing::fresh_folder("tool");
    fs::create_directories(root_ / "targets");
    fs::create_directories(root_ / "frames");
    const auto pages = testing::small_pages(2);
    for (const auto& [name, image] : pages) cv::imwrite((root_ / "targets" / (name + ".png")).string(), image);
    for (int i = 0; i < 4; ++i) {
      cv::Mat f = testing::frame_with_page(pages[1].second, testing::frontal_view(0.5, {2.0 * i, 0}), 3);
      cv::imwrite((root_ / "frames" / ("f" + std::to_string(i) + ".png")).string(), f);
    }
    cv::imwrite((root_ / "frames" / "f4.png").string(), testing::clutter_frame(9));
  }
  // Also removes what the tests themselves put below the folder, such as the report and the rated
  // targets.
  static void TearDownTestSuite() { fs::remove_all(root_); }
  static inline fs::path root_;
};

TEST_F(TrackerToolTest, PrintsOneJsonLinePerFrameThenASummary) {
  const fs::path report = root_ / "report.jsonl";
  ToolRun run = run_tool({"--targets", (root_ / "targets").string(), "--camera", (root_ / "frames").string(),
                          "--report", report.string(), "--threads", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = lines_of(run.out);
  // Five frames and one summary.
  ASSERT_EQ(lines.size(), 6u) << run.out;
  // rfind with position 0 can match only at the start of the line. The expected text stops just
  // before the time, which differs in each run.
  EXPECT_EQ(lines[0].rfind("{\"frame\": 0, \"ms\": ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("\"targets\": [{\"name\": \"PAG-05-06\", \"status\": \"detected\", \"corners\": [["),
            std::string::npos)
      << lines[0];
  // The status follows the order of the frames: detected when the page first appears, tracked
  // while it stays in view, and extended in the clutter frame, where the page is gone but its
  // target is still reported.
  EXPECT_NE(lines[1].find("\"status\": \"tracked\""), std::string::npos) << lines[1];
  EXPECT_NE(lines[4].find("\"status\": \"extended\""), std::string::npos) << lines[4];
  EXPECT_EQ(lines[5].rfind("{\"summary\": {\"frames\": 5, \"median_ms\": ", 0), 0u) << lines[5];
  std::ifstream in(report);
  std::stringstream written;
  written << in.rdbuf();
  EXPECT_EQ(written.str(), run.out);
}

// A checkerboard has features everywhere, all alike; a near copy of a page repeats nearly all
// of the page's. The rating must see through both, where counting features did not.
TEST_F(TrackerToolTest, RateExplainsItselfAndRatesPoorTargetsLow) {
  // A folder of its own keeps the near copy and the checkerboard out of the targets that the other
  // tests use.
  const fs::path folder = root_ / "rated";
  fs::create_directories(folder);
  const auto pages = testing::small_pages(2);
  for (const auto& [name, image] : pages) cv::imwrite((folder / (name + ".png")).string(), image);
  cv::Mat copy = pages[1].second.clone();
  cv::rectangle(copy, cv::Rect(360, 240, 80, 60), cv::Scalar(90), cv::FILLED);
  cv::imwrite((folder / "PAG-05-06-copia.png").string(), copy);
  cv::Mat checker(340, 480, CV_8U, cv::Scalar(255));
  // Draws 40-pixel black squares on white. Rows alternate their start: at y = 0 the first square
  // is at x = 0, at y = 40 it is at (40/40) % 2 * 40 = 40.
  for (int y = 0; y < 340; y += 40)
    for (int x = (y / 40) % 2 * 40; x < 480; x += 80)
      cv::rectangle(checker, cv::Rect(x, y, 40, 40), cv::Scalar(0), cv::FILLED);
  cv::imwrite((folder / "ZZ-CHECKER.png").string(), checker);

  ToolRun run = run_tool({"--targets", folder.string(), "--rate", "--views", "1", "--threads", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> lines, legend;
  // Lines starting with "# " explain the columns; the others are ratings, one for each of the four
  // targets.
  for (auto& line : lines_of(run.out)) (line.rfind("# ", 0) == 0 ? legend : lines).push_back(line);
  ASSERT_EQ(lines.size(), 4u) << run.out;
  EXPECT_NE(run.out.find("# found F/N"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("# most alike"), std::string::npos);
  // Reads the single digit after the first space, so it relies on target names that contain no
  // space.
  auto stars = [](const std::string& line) { return line[line.find(' ') + 1] - '0'; };
  EXPECT_EQ(lines[0].rfind("PAG-03-04 ", 0), 0u) << lines[0];
  EXPECT_GE(stars(lines[0]), 4) << lines[0];
  EXPECT_NE(lines[0].find("found 5/5"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find("warning"), std::string::npos) << lines[0];
  // The page and its copy may come in either order. The name of the copy begins with PAG-05-06 as
  // well, so the same text matches the warning whichever of the two is being named.
  for (int copy_line : {1, 2}) {
    EXPECT_LE(stars(lines[copy_line]), 3) << lines[copy_line];
    EXPECT_NE(lines[copy_line].find("warning: could be confused with PAG-05-06"), std::string::npos)
        << lines[copy_line];
  }
  EXPECT_EQ(lines[3].rfind("ZZ-CHECKER ", 0), 0u) << lines[3];
  EXPECT_LE(stars(lines[3]), 1) << lines[3];
  EXPECT_NE(lines[3].find("poor target: repeated pattern"), std::string::npos) << lines[3];
}

TEST(TrackerToolHelp, ExplainsEveryOptionAndIsTheReadmesText) {
  ToolRun run = run_tool({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kTrackerHelp);
  // The spaces on both sides make sure the option appears as a whole word and not as part of a
  // longer one.
  for (const char* option :
       {"--targets", "--camera", "--rate", "--views", "--report", "--threads", "--cache", "--help"})
    EXPECT_NE(run.out.find(std::string(" ") + option + " "), std::string::npos) << option;
  EXPECT_NE(run.out.find("Exit status"), std::string::npos);
  // The help text must occur in the README character for character, so a change to one has to be
  // made in the other.
  std::ifstream in(fs::path(FA_SOURCE_DIR) / "README.md");
  const std::string readme(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(readme.find(kTrackerHelp), std::string::npos)
      << "README.md must show `fascicolo-ar tracker --help` as it is now:\n"
      << kTrackerHelp;
}

TEST_F(TrackerToolTest, MissingOrUnreadableInputExitsWithTwoAndAMessage) {
  const fs::path garbage = root_ / "broken.avi";
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the tool opens the file.
  std::ofstream(garbage) << "this is no video";
  const std::string targets = (root_ / "targets").string();
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--targets", targets, "--camera", (root_ / "missing.mp4").string()}, "does not exist"},
      {{"--targets", targets, "--camera", "/dev/video97"}, "camera device"},
      {{"--targets", targets, "--camera", garbage.string()}, "cannot read video file"},
      {{"--targets", (root_ / "nothing").string(), "--rate"}, "target folder"},
  };
  for (const auto& [args, message] : cases) {
    ToolRun run = run_tool(args);
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
  }
}

TEST(TrackerToolOptions, BadCommandLinesAreUsageErrors) {
  // Covers a missing source of frames or of targets, an option without its value, counts that are
  // zero or not numbers, --rate combined with options for camera runs, and an unknown option.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--camera", "0"},
      {"--targets", "d"},
      {"--targets", "d", "--camera"},
      {"--targets", "d", "--camera", "0", "--threads", "0"},
      {"--targets", "d", "--camera", "0", "--threads", "two"},
      {"--targets", "d", "--rate", "--camera", "0"},
      {"--targets", "d", "--rate", "--report", "r"},
      {"--targets", "d", "--camera", "0", "--frobnicate"},
      {"--targets", "d", "--rate", "--views", "0"},
  };
  for (const auto& args : bad) EXPECT_THROW(parse_tool_options(args), UsageError) << ::testing::PrintToString(args);
  // The same kind of error through the whole command: the exception must end as exit status 2 with
  // the usage on the error stream.
  ToolRun run = run_tool({"--targets"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("usage:"), std::string::npos);
}

TEST(TrackerToolOptions, GoodCommandLinesParse) {
  ToolOptions o = parse_tool_options({"--targets", "d", "--camera", "c", "--report", "r", "--threads", "3"});
  EXPECT_EQ(o.targets, "d");
  EXPECT_EQ(o.camera, "c");
  EXPECT_EQ(o.report, "r");
  EXPECT_EQ(o.threads, 3);
  EXPECT_TRUE(parse_tool_options({"--targets", "d", "--rate"}).rate);
}

TEST(JsonLines, FrameLineHasTheDocumentedShape) {
  FrameResult r;
  TargetResult t;
  t.name = "PAG-03-04";
  t.status = TargetStatus::Tracked;
  t.corners = {cv::Point2f(1, 2), cv::Point2f(3, 4), cv::Point2f(5, 6), cv::Point2f(7, 8.5f)};
  r.targets.push_back(t);
  // Times and coordinates are printed with two decimals: 3.14159 becomes 3.14 and 8.5 becomes
  // 8.50.
  EXPECT_EQ(frame_line(12, 3.14159, r),
            "{\"frame\": 12, \"ms\": 3.14, \"targets\": [{\"name\": \"PAG-03-04\", \"status\": \"tracked\", "
            "\"corners\": [[1.00, 2.00], [3.00, 4.00], [5.00, 6.00], [7.00, 8.50]]}]}");
  EXPECT_EQ(frame_line(0, 0, {}), "{\"frame\": 0, \"ms\": 0.00, \"targets\": []}");
}

// Quotes, backslashes and tabs have to be escaped, since JSON allows none of them raw inside a
// string. Valid UTF-8 must come back unchanged, while a stray byte comes back as U+FFFD.
TEST(JsonLines, AnyTargetNameGivesALineOfJson) {
  struct Case {
    std::string name, read_back;
  } cases[] = {
      {"PAG \"3\" \\ 4", "PAG \"3\" \\ 4"},
      {"tab\there", "tab\there"},
      {"pagina-\xC3\xA8", "pagina-\xC3\xA8"},  // UTF-8 è
      {"pagina-\xE8", "pagina-\xEF\xBF\xBD"},  // è in Latin-1: not UTF-8
  };
  for (const Case& c : cases) {
    FrameResult r;
    TargetResult t;
    t.name = c.name;
    r.targets.push_back(t);
    const std::string line = frame_line(1, 1, r);
    nlohmann::json parsed;
    ASSERT_NO_THROW(parsed = nlohmann::json::parse(line)) << line;
    EXPECT_EQ(parsed["targets"][0]["name"], c.read_back);
  }
}

// For the times 1 to 100 the median is 50.00, the lower of the two middle values and not their
// mean of 50.5, and the 95th value in order is the percentile. An empty run must give zeros.
TEST(JsonLines, SummaryGivesMedianAndNinetyFifthPercentile) {
  std::vector<double> ms;
  for (int i = 1; i <= 100; ++i) ms.push_back(i);
  EXPECT_EQ(summary_line(ms), "{\"summary\": {\"frames\": 100, \"median_ms\": 50.00, \"p95_ms\": 95.00}}");
  EXPECT_EQ(summary_line({}), "{\"summary\": {\"frames\": 0, \"median_ms\": 0.00, \"p95_ms\": 0.00}}");
}

}  // namespace
}  // namespace fa::tracker
