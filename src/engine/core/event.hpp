#pragma once
// An ordered list of listeners: those bound in the scene data come first, in their order,
// then those added by code. Each runs through the error door: an error in one is logged,
// naming the behaviour it calls (or the one that added it), and the next still runs.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/error_door.hpp"

namespace eng {

class Log;

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  // A binding from the scene data: `label` ("Type.operation") names it in dumps and logs;
  // `target` is the behaviour it calls.
  void bind(Listener l, std::string label, Ref<Component> target = {}) {
    std::string door = "UI binding " + label;
    bound_.push_back({std::move(l), std::move(label), std::move(door), std::move(target)});
  }
  // A listener added by the code of `owner`.
  void add_listener(const Component& owner, Listener l) {
    added_.push_back({std::move(l), Ref<const Component>(owner)});
  }
  // Removes the listeners that code added; the scene's bindings stay.
  void remove_all_listeners() { added_.clear(); }

  void invoke(Log& log, Args... args) const {
    // Copies, so a listener that changes this event does not disturb the walk.
    auto bound = bound_;
    auto added = added_;
    for (auto& b : bound) through_door(log, b.target.get(), b.door, [&] { b.call(args...); });
    for (auto& a : added) through_door(log, a.owner.get(), "listener", [&] { a.call(args...); });
  }

  size_t added_count() const { return added_.size(); }
  std::vector<std::string> bound_labels() const {
    std::vector<std::string> out;
    for (auto& b : bound_) out.push_back(b.label);
    return out;
  }

 private:
  struct Bound {
    Listener call;
    std::string label;
    std::string door;
    Ref<Component> target;
  };
  struct Added {
    Listener call;
    Ref<const Component> owner;
  };
  std::vector<Bound> bound_;
  std::vector<Added> added_;
};

}  // namespace eng
