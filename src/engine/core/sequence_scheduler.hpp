#pragma once
// The timed sequences of a World: what each one waits for, and resuming the ones whose wait
// is over at the frame's two resumption points (after the per-frame hooks, and when the
// frame's image is complete). A step that fails is logged through the error door and ends
// its sequence.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/sequence.hpp"

namespace eng {

class Behaviour;
class World;

class SequenceScheduler {
 public:
  explicit SequenceScheduler(World& world) : world_(world) {}
  // Destroys the frames of the sequences still running.
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  // Runs the sequence's first step at once, up to its first wait; on an inactive object it
  // does not start, and that is logged.
  void start(Behaviour& owner, Sequence sequence);

  enum class Point { after_per_frame, end_of_frame };
  // Resumes every sequence whose wait is over at this point of the frame. A wait that began
  // at this point, or later in the frame, is over at the earliest at the next one.
  void resume_due(Point point);

  // Ends the owner's sequences for good (its object was deactivated or destroyed). A
  // sequence running right now ends as soon as its step returns.
  void cancel(Behaviour& owner);
  // Frees the slots of ended sequences; called between frames, outside any walk of them.
  void compact();
  size_t running() const;

  // Called by a sequence as it begins to wait.
  void register_wait(SequenceSlot& slot, WaitKind kind, double seconds, std::shared_ptr<AsyncOperation> op);

 private:
  bool wait_over(const SequenceSlot& s, Point point) const;
  void resume(SequenceSlot& s);
  void end(SequenceSlot& s);

  World& world_;
  uint64_t tick_ = 0;  // one per resumption point passed, so a wait registered at one skips it
  std::vector<std::unique_ptr<SequenceSlot>> slots_;
};

}  // namespace eng
