#pragma once
// Opening a capture and waiting for its first picture, for a bounded time. Capture libraries
// block inside an input that opens and then stays silent (a device that streams nothing, a
// FIFO whose writer stops after a few bytes), and a blocked read cannot be stopped from
// outside; so the opening runs on a thread of its own, and the caller waits only so long.
#include <opencv2/core.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/camera/capture_module.hpp"

namespace fa::camera {

struct FirstPicture {
  enum class Outcome {
    picture,      // `capture` is open and `color` is its first picture
    cannot_open,  // the capture could not be opened (`error` may say why)
    no_picture,   // it opened, then said it has no picture (`error` may say why)
    silent,       // nothing came back in time
  };
  Outcome outcome = Outcome::silent;
  std::unique_ptr<Capture> capture;
  cv::Mat color;
  std::string error;
};

// Runs `open` (nullptr when it cannot open) and the first read on a thread, and waits at
// most `answer` for both. When time runs out the thread is left to end by itself, and it
// closes the capture it holds if the read ever returns.
FirstPicture open_with_first_picture(std::function<std::unique_ptr<Capture>()> open, std::chrono::milliseconds answer);

}  // namespace fa::camera
