#pragma once
// An ordered list of listeners: those bound in the scene data come first, in their order,
// then those added by code. Each listener runs guarded: an error in one is logged and the
// next still runs.
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace eng {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  void bind(Listener l, std::string label = {}) { bound_.push_back({std::move(l), std::move(label)}); }
  void add_listener(Listener l) { added_.push_back(std::move(l)); }
  // Removes the listeners that code added; the scene's bindings stay.
  void remove_all_listeners() { added_.clear(); }

  void invoke(Log& log, Args... args) const {
    // Copies, so a listener that changes this event does not disturb the walk.
    auto bound = bound_;
    auto added = added_;
    for (auto& b : bound) guarded(log, b.label, [&] { b.call(args...); });
    for (auto& l : added) guarded(log, "listener", [&] { l(args...); });
  }

  size_t bound_count() const { return bound_.size(); }
  size_t added_count() const { return added_.size(); }
  std::vector<std::string> bound_labels() const {
    std::vector<std::string> out;
    for (auto& b : bound_) out.push_back(b.label);
    return out;
  }

 private:
  template <class F>
  static void guarded(Log& log, const std::string& label, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      log.error(label + ": " + e.what());
    }
  }
  struct Bound {
    Listener call;
    std::string label;
  };
  std::vector<Bound> bound_;
  std::vector<Listener> added_;
};

}  // namespace eng
