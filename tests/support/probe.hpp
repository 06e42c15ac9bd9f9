/*
 * Gives tests a behaviour whose operations leave a readable trace. Registration ties its members
 * to string names in the global registry, so they can be reached by name. Each operation appends
 * one entry to a shared list, which shows what ran, in what order and with what argument.
 */
#pragma once
// A behaviour for the runner's tests: one field of each kind the loader resolves and one
// operation of each argument kind, recording what it was asked.
#include <string>
#include <vector>

#include "engine/components/audio_source.hpp"
#include "engine/components/material.hpp"
#include "engine/components/ui.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/list.hpp"
#include "engine/core/registry.hpp"

namespace test {

class runner_probe : public eng::Behaviour {
 public:
  static constexpr const char* kind = "runner_probe";
  eng::Ref<eng::SceneObject> target;
  eng::Ref<eng::Text> label;
  eng::List<int> numbers;
  eng::List<eng::Ref<eng::SceneObject>> objects;
  eng::Asset<eng::Material> material;
  eng::Asset<eng::Texture> picture;
  eng::Asset<eng::AudioClip> clip;
  eng::Event<> on_event;
  int Spawned = 0;
  // Oldest first: take(3) adds "take 3", ping() just "ping".
  std::vector<std::string> calls;

  void ping() { calls.push_back("ping"); }
  void take(int n) { calls.push_back("take " + std::to_string(n)); }
  void say(std::string s) { calls.push_back("say " + s); }
  // Records the value the dropdown holds at the moment of the call, so later changes to it don't
  // alter the entry.
  void pick(eng::Dropdown& d) { calls.push_back("pick " + std::to_string(d.value())); }
};

// A member added to the class stays unknown to the registry until it is chained here under a name.
inline void register_probe() {
  eng::Registry::global()
      .add<runner_probe>()
      .field("target", &runner_probe::target)
      .field("label", &runner_probe::label)
      .field("numbers", &runner_probe::numbers)
      .field("objects", &runner_probe::objects)
      .field("material", &runner_probe::material)
      .field("picture", &runner_probe::picture)
      .field("clip", &runner_probe::clip)
      .field("on_event", &runner_probe::on_event)
      .state("Spawned", &runner_probe::Spawned)
      .state("calls", &runner_probe::calls)
      .operation("ping", &runner_probe::ping)
      .operation("take", &runner_probe::take)
      .operation("say", &runner_probe::say)
      .operation("pick", &runner_probe::pick);
}

}  // namespace test
