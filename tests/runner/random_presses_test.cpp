// A pupil presses whatever the app shows, in any order, while pages come into view and
// leave it, the device turns and the tracker pauses: the app must play on through all of it,
// with no behaviour failing.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/components/image_target.hpp"
#include "engine/components/ui.hpp"
#include "engine/core/world.hpp"
#include "platform/system/png_codec.hpp"
#include "runner/behaviour_types.hpp"
#include "runner/session.hpp"
#include "scene_loader/build_list.hpp"
#include "scene_loader/scene_loader.hpp"
#include "support/scene_dir.hpp"

namespace {

namespace fs = std::filesystem;

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Every command a pupil or the camera could give now: the active controls' presses and
// choices (by exact child paths, as names repeat), and a status for every page target.
class Actions {
 public:
  explicit Actions(eng::World& world) {
    for (const auto& scene : world.scenes().loaded())
      for (size_t i = 0; i < scene->roots.size(); ++i) visit(*scene->roots[i], scene->roots[i]->name());
  }
  const std::vector<std::string>& list() const { return list_; }

 private:
  void visit(const eng::SceneObject& o, const std::string& path) {
    if (o.active()) add_controls(o, quoted(path));
    if (o.find<eng::ImageTarget>())
      for (const char* status : {"detected", "tracked", "extended", "limited", "no-pose"})
        list_.push_back("track " + quoted(o.name()) + " " + status);
    for (size_t i = 0; i < o.children().size(); ++i) visit(*o.children()[i], path + "/#" + std::to_string(i));
  }
  void add_controls(const eng::SceneObject& o, const std::string& path) {
    if (o.find<eng::Button>()) list_.push_back("click " + path);
    if (o.find<eng::Toggle>()) {
      list_.push_back("toggle " + path + " on");
      list_.push_back("toggle " + path + " off");
    }
    if (const auto* d = o.find<eng::Dropdown>())
      for (size_t k = 0; k < d->options().size(); ++k) list_.push_back("choose " + path + " " + std::to_string(k));
  }
  std::vector<std::string> list_;
};

const char* const kDeviceEvents[] = {"tracker paused", "tracker resumed", "tracker started",
                                     "screen 1920 1080 landscape-left", "screen 1080 1920 portrait"};

class RandomPresses : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomPresses, TheAppPlaysOnWhateverIsPressedInWhateverOrder) {
  fa::register_all_types();
  test::SceneDir dir;
  const fs::path out = dir.root / "out";
  fs::create_directories(out);
  fa::SceneLoader loader{fa::SceneFolder(fs::path(FA_SOURCE_DIR) / "scenes")};
  eng::World world(eng::WorldOptions{1.0 / 30, GetParam()});
  world.platform().set_codec(std::make_unique<fa::PngCodec>());
  world.platform().application().set_data_paths(out.string(), out.string());
  world.scenes().set_build_list(fa::read_build_list(loader.folder()));
  world.scenes().set_builder(loader.builder());
  std::vector<std::string> errors;
  world.log().set_sink([&](const eng::Log::Line& line) {
    if (line.level == eng::LogLevel::error) errors.push_back(line.text);
  });
  fa::Session session(world, fa::SessionOutput{nullptr, nullptr, out, nullptr});
  session.run(fa::parse_script("start\nclick Play\nwait 5\n", "random"));
  auto run = [&](const std::string& text) { session.run(fa::parse_script(text, "random", true)); };

  std::mt19937 pick(GetParam());
  std::ostringstream played;
  for (int step = 0; step < 300; ++step) {
    const Actions now(world);
    const bool device = pick() % 20 == 0 || now.list().empty();
    const std::string command =
        device ? kDeviceEvents[pick() % std::size(kDeviceEvents)] : now.list()[pick() % now.list().size()];
    played << command << "\n";
    try {
      run(command + "\nframe " + std::to_string(1 + pick() % 12) + "\n");
    } catch (const fa::CheckFailure&) {
      // The runner refused the command (say, a control that is not interactable): no press.
    }
  }
  // The light rays' lesson may be hidden just as a ray is due: the effect reports that it
  // had nowhere to put the ray and goes without it. Any other error is a behaviour failing.
  std::erase_if(errors,
                [](const std::string& e) { return e.find("'raggi_solari' to hold the ray") != std::string::npos; });
  EXPECT_TRUE(errors.empty()) << errors.front() << "\nafter these commands:\n" << played.str();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPresses, ::testing::Range(1u, 9u));

}  // namespace
