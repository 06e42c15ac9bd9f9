#pragma once
// A session script played against the World: commands run in order, checks that fail stop it.
#include <functional>
// The session runner: plays a parsed script against a World whose scenes come from the
// scene loader, frame by frame, and checks what the app then shows.
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "engine/core/world.hpp"
#include "runner/script.hpp"

namespace fa {

// A check that did not hold, or a command that could not act (no such object, no button
// on it); the message starts with "FILE:LINE: ".
class CheckFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SessionOutput {
  std::ostream* trace = nullptr;  // each command as it runs; none when quiet
  std::ostream* dumps = nullptr;  // what `dump` prints
  std::filesystem::path out_dir = "out";
  // `picture CAPTION`: keeps the frame's image for the contact sheet (none: ignored).
  std::function<void(const std::string& caption)> picture;
};

class Session {
 public:
  Session(eng::World& world, SessionOutput output) : world_(world), out_(std::move(output)) {}

  // Checks what needs the type registry (call types, operations, argument kinds); throws
  // ScriptError.
  static void check(const std::vector<Command>& commands);

  // Runs every command in turn; throws CheckFailure at the first one that fails.
  void run(const std::vector<Command>& commands);
  void run(const Command& c);

 private:
  void start(const Command& c);
  void wait(const Command& c);
  void click(const Command& c);
  void toggle(const Command& c);
  void choose(const Command& c);
  void call(const Command& c);
  void track(const Command& c);
  void tracker(const Command& c);
  void screen(const Command& c);
  void set(const Command& c);
  void dump(const Command& c);
  void expect(const Command& c);
  void expect_file(const Command& c);

  eng::SceneObject& object(const Command& c, const std::string& path);
  template <class T>
  T& control(const Command& c, const char* verb);
  eng::Component& behaviour(const Command& c);
  [[noreturn]] void fail(const Command& c, const std::string& what) const;
  void print_dump(const eng::SceneObject& o);

  eng::World& world_;
  SessionOutput out_;
};

}  // namespace fa
