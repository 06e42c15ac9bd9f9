/*
 * Runs coroutines in steps and keeps one slot for each until it has ended and been compacted.
 * Starting a sequence resumes it at once; its co_await then records a wait in the slot through
 * register_wait, and resume_due later tests that wait at each resumption point. Completion,
 * failure and cancellation all lead to end, which destroys the coroutine frame but leaves the slot
 * in the list, so walks in progress stay valid.
 */
#include "engine/core/sequence_scheduler.hpp"

#include <utility>

#include "engine/core/error_door.hpp"
#include "engine/core/world.hpp"

namespace eng {

namespace detail {
void register_wait(SequenceSlot& slot, WaitKind kind, double seconds, std::shared_ptr<AsyncOperation> op) {
  slot.scheduler->register_wait(slot, kind, seconds, std::move(op));
}
}  // namespace detail

SequenceScheduler::~SequenceScheduler() {
  for (auto& s : slots_)
    if (s->handle) s->handle.destroy();
}

void SequenceScheduler::start(Behaviour& owner, Sequence sequence) {
  // From here the scheduler owns the coroutine frame, so the refusal below has to destroy it
  // itself.
  Sequence::Handle h = sequence.release();
  if (!owner.alive() || !owner.object().active()) {
    h.destroy();
    log_failure(world_.log(), &owner, "timed sequence", "cannot start on an inactive object");
    return;
  }
  auto slot = std::make_unique<SequenceSlot>();
  slot->scheduler = this;
  slot->handle = h;
  slot->owner = &owner;
  // The promise keeps a raw pointer to the slot. Slots are allocated one by one, so the pointer
  // holds when slots_ grows.
  h.promise().slot = slot.get();
  ++owner.sequences_;
  SequenceSlot& s = *slot;
  slots_.push_back(std::move(slot));
  resume(s);
}

void SequenceScheduler::register_wait(SequenceSlot& slot, WaitKind kind, double seconds,
                                      std::shared_ptr<AsyncOperation> op) {
  slot.wait = kind;
  slot.until = world_.time() + seconds;
  slot.registered_frame = world_.frame();
  slot.registered_tick = tick_;
  slot.operation = std::move(op);
}

bool SequenceScheduler::wait_over(const SequenceSlot& s, Point point) const {
  // A wait begun in frame 7 can end in frame 8 at the earliest, so even wait_seconds(0) lasts
  // until the next frame. The small tolerance below absorbs rounding in the summed time.
  const bool later_frame = point == Point::after_per_frame && s.registered_frame < world_.frame();
  switch (s.wait) {
    case WaitKind::frame: return later_frame;
    case WaitKind::seconds: return later_frame && world_.time() + 1e-6 >= s.until;
    case WaitKind::operation: return later_frame && s.operation && s.operation->done;
    // Ticks let a wait begun in the per-frame pass, say at tick 4, end at tick 5 in the same
    // frame, while one begun during tick 5 itself has to wait for a later frame's end.
    case WaitKind::end_of_frame: return point == Point::end_of_frame && s.registered_tick < tick_;
    case WaitKind::none: return false;
  }
  return false;
}

void SequenceScheduler::resume_due(Point point) {
  ++tick_;
  // By index: a step may start new sequences, which join the end of the list.
  for (size_t i = 0; i < slots_.size(); ++i) {
    SequenceSlot& s = *slots_[i];
    if (!s.ended && !s.running && wait_over(s, point)) resume(s);
  }
}

void SequenceScheduler::resume(SequenceSlot& s) {
  s.running = true;
  // The old wait is cleared before the step runs, because the step records its next wait in the
  // same fields.
  s.wait = WaitKind::none;
  s.operation.reset();
  s.handle.resume();
  s.running = false;
  // The promise caught the exception inside the coroutine; it is rethrown within the door so that
  // it is handled there and does not reach the frame loop.
  if (auto error = std::exchange(s.handle.promise().error, nullptr)) {
    through_door(world_.log(), s.owner, "timed sequence", [&] { std::rethrow_exception(error); });
    s.finished = true;
  } else if (s.handle.done()) {
    s.finished = true;
  }
  if (s.finished || s.cancelled) end(s);
}

void SequenceScheduler::end(SequenceSlot& s) {
  if (s.ended) return;
  s.ended = true;
  if (s.handle) s.handle.destroy();
  s.handle = nullptr;
  --s.owner->sequences_;
}

void SequenceScheduler::cancel(Behaviour& owner) {
  if (owner.sequences_ == 0) return;
  for (auto& s : slots_) {
    if (s->owner != &owner || s->ended) continue;
    s->cancelled = true;
    // A coroutine must not be destroyed while it is executing, so a running one is only marked,
    // and resume ends it once the step returns.
    if (!s->running) end(*s);
  }
}

void SequenceScheduler::compact() {
  std::erase_if(slots_, [](const std::unique_ptr<SequenceSlot>& s) { return s->ended; });
}

size_t SequenceScheduler::running() const {
  size_t n = 0;
  for (auto& s : slots_) n += !s->ended;
  return n;
}

}  // namespace eng
