/*
 * Runs a capture's opening and first read on a detached thread and hands the result over through a
 * shared, mutex-guarded record, so that the caller can stop waiting while the thread is still
 * blocked.
 */
#include "platform/camera/first_picture.hpp"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace fa::camera {
namespace {

// What the opening thread hands back; shared, as the thread may outlive the wait.
struct Handover {
  std::mutex mutex;
  std::condition_variable done_changed;
  bool done = false;
  FirstPicture result;
};

FirstPicture open_and_read(const std::function<std::unique_ptr<Capture>()>& open) {
  FirstPicture r;
  r.outcome = FirstPicture::Outcome::cannot_open;
  try {
    r.capture = open();
    if (!r.capture) return r;
    // Set before the read, so that an exception from it is reported as no_picture, not
    // cannot_open.
    r.outcome = FirstPicture::Outcome::no_picture;
    if (r.capture->read(r.color) && !r.color.empty()) r.outcome = FirstPicture::Outcome::picture;
  } catch (const cv::Exception& e) {
    r.error = e.err;
  } catch (const std::exception& e) {
    r.error = e.what();
  }
  return r;
}

}  // namespace

FirstPicture open_with_first_picture(std::function<std::unique_ptr<Capture>()> open, std::chrono::milliseconds answer) {
  auto handover = std::make_shared<Handover>();
  std::thread([handover, open = std::move(open)] {
    FirstPicture r = open_and_read(open);
    // Locked only after the blocking work: wait_for must take the mutex again to return on a
    // timeout.
    std::lock_guard lock(handover->mutex);
    handover->result = std::move(r);
    handover->done = true;
    handover->done_changed.notify_all();
  }).detach();
  std::unique_lock lock(handover->mutex);
  // The predicate also catches a thread that finished before the wait began.
  if (!handover->done_changed.wait_for(lock, answer, [&] { return handover->done; })) return {};
  return std::move(handover->result);
}

}  // namespace fa::camera
