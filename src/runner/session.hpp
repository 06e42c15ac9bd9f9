#pragma once
// A session script played against the World: commands run in order, checks that fail stop it.
// The session runner: plays a parsed script against a World whose scenes come from the
// scene loader, frame by frame, and checks what the app then shows.
#include <filesystem>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "runner/dump.hpp"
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
  // One a command; `c` names the script line in messages.
  void act(const Command& c, const cmd::Start& a);
  void act(const Command& c, const cmd::Frames& a);
  void act(const Command& c, const cmd::Wait& a);
  void act(const Command& c, const cmd::Click& a);
  void act(const Command& c, const cmd::Toggle& a);
  void act(const Command& c, const cmd::Choose& a);
  void act(const Command& c, const cmd::Call& a);
  void act(const Command& c, const cmd::Track& a);
  void act(const Command& c, const cmd::Tracker& a);
  void act(const Command& c, const cmd::Screen& a);
  void act(const Command& c, const cmd::Set& a);
  void act(const Command& c, const cmd::Dump& a);
  void act(const Command& c, const cmd::DumpApp& a);
  void act(const Command& c, const cmd::Expect& a);
  void act(const Command& c, const cmd::ExpectApp& a);
  void act(const Command& c, const cmd::ExpectFile& a);
  void act(const Command& c, const cmd::ExpectLog& a);
  void act(const Command& c, const cmd::Picture& a);

  eng::SceneObject& object(const Command& c, const std::string& path);
  template <class T>
  T& control(const Command& c, const std::string& path, const char* verb);
  eng::Component& behaviour(const Command& c, const cmd::Call& a);
  eng::Component& control_argument(const Command& c, const cmd::Call& a, const eng::OperationInfo& op);
  void check_property(const Command& c, const Dump& dump, const std::string& owner, const cmd::PropertyCheck& check);
  [[noreturn]] void fail(const Command& c, const std::string& what) const;
  void print_dump(const eng::SceneObject& o);

  eng::World& world_;
  SessionOutput out_;
};

}  // namespace fa
