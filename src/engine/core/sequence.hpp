#pragma once
// Timed sequences: C++20 coroutines that a behaviour starts and the frame loop resumes.
// A sequence runs its first step inside the call that starts it, up to its first wait:
//   co_await wait_seconds(2);    // app time; resumes after the per-frame hooks
//   co_await next_frame();       // resumes after the per-frame hooks of the next frame
//   co_await end_of_frame();     // resumes when the frame's image is complete
//   co_await until_done(op);     // resumes once the asynchronous operation is done
// It belongs to its behaviour and ends for good when the behaviour's object is
// deactivated or destroyed.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>

namespace eng {

class Behaviour;
class SequenceScheduler;
struct AsyncOperation;
struct SequenceSlot;

class Sequence {
 public:
  struct promise_type {
    SequenceSlot* slot = nullptr;
    std::exception_ptr error;
    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Sequence& operator=(Sequence&&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }
  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  Handle handle_;
};

enum class WaitKind { none, frame, seconds, end_of_frame, operation };

struct SequenceSlot {
  SequenceScheduler* scheduler = nullptr;
  Sequence::Handle handle;
  Behaviour* owner = nullptr;
  WaitKind wait = WaitKind::none;
  double until = 0;               // app time, for seconds
  uint64_t registered_frame = 0;  // frame in which the wait began
  uint64_t registered_tick = 0;   // scheduler tick at which the wait began
  std::shared_ptr<AsyncOperation> operation;
  bool running = false;
  bool finished = false;
  bool cancelled = false;
  bool ended = false;
};

namespace detail {
void register_wait(SequenceSlot& slot, WaitKind kind, double seconds, std::shared_ptr<AsyncOperation> op);

struct Wait {
  WaitKind kind;
  double seconds = 0;
  std::shared_ptr<AsyncOperation> op;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const { register_wait(*h.promise().slot, kind, seconds, op); }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::Wait wait_seconds(double s) { return {WaitKind::seconds, s, nullptr}; }
inline detail::Wait next_frame() { return {WaitKind::frame, 0, nullptr}; }
inline detail::Wait end_of_frame() { return {WaitKind::end_of_frame, 0, nullptr}; }
// Waiting on no operation lasts one frame.
inline detail::Wait until_done(std::shared_ptr<AsyncOperation> op) {
  if (!op) return next_frame();
  return {WaitKind::operation, 0, std::move(op)};
}

}  // namespace eng
