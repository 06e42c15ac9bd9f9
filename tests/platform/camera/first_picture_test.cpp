/*
 * Tests that opening a capture and reading its first picture gives an answer in limited time,
 * whether the input delivers, fails, throws or blocks. A table of cases drives a fake capture, and
 * a gate shared with the test releases a blocked read and records the fake's destruction. The case
 * test ends in a fixed order: drop the returned capture, open the gate, then wait until the fake
 * is gone.
 */
#include "platform/camera/first_picture.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <string>

namespace fa::camera {
namespace {

using namespace std::chrono_literals;
using Outcome = FirstPicture::Outcome;

// Lets a fake capture's read wait until the test lets it go, and tells when the capture is gone.
struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  bool open = false;
  bool capture_gone = false;
  // The pointer to member lets one function serve both flags. The flag changes under the mutex, so
  // a waiter cannot miss it between its check and its sleep.
  void set(bool Gate::*flag) {
    std::lock_guard lock(mutex);
    this->*flag = true;
    changed.notify_all();
  }
  void wait(bool Gate::*flag) {
    std::unique_lock lock(mutex);
    // The predicate is checked before sleeping, so a flag that was set earlier returns at once.
    changed.wait(lock, [&] { return this->*flag; });
  }
};

enum class Reads { picture, nothing, throws, waits };

class FakeCapture : public Capture {
 public:
  FakeCapture(Reads reads, std::shared_ptr<Gate> gate) : reads_(reads), gate_(std::move(gate)) {}
  ~FakeCapture() override { gate_->set(&Gate::capture_gone); }
  bool read(cv::Mat& color) override {
    // Once released, a waiting read goes on to return a picture like an ordinary one.
    if (reads_ == Reads::waits) gate_->wait(&Gate::open);
    if (reads_ == Reads::throws) throw cv::Exception(0, "select() timeout", "read", "fake", 0);
    if (reads_ == Reads::nothing) return false;
    color = cv::Mat(4, 6, CV_8UC3, cv::Scalar(7, 8, 9));
    return true;
  }
  double fps() const override { return 0; }
  bool set_autofocus(bool) override { return false; }

 private:
  Reads reads_;
  // Shared, because a capture left blocked is destroyed on another thread and its destructor still
  // uses the gate.
  std::shared_ptr<Gate> gate_;
};

struct Case {
  const char* name;
  bool opens;
  Reads reads;
  Outcome outcome;
  const char* error;
};

// GoogleTest finds this by its name and prints the case's name instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"APicture", true, Reads::picture, Outcome::picture, ""},
    {"CannotOpen", false, Reads::picture, Outcome::cannot_open, ""},
    {"OpensWithoutAPicture", true, Reads::nothing, Outcome::no_picture, ""},
    {"ReadFails", true, Reads::throws, Outcome::no_picture, "select() timeout"},
    {"OpensAndStaysSilent", true, Reads::waits, Outcome::silent, ""},
};

class FirstPictures : public testing::TestWithParam<Case> {};

// Whatever the input does after it is asked to open, the caller hears back within its time,
// and a capture left reading is closed by the thread once its read returns.
TEST_P(FirstPictures, AnswerWithinTheTimeGiven) {
  const Case& c = GetParam();
  auto gate = std::make_shared<Gate>();
  FirstPicture first = open_with_first_picture(
      [&c, gate]() -> std::unique_ptr<Capture> {
        if (!c.opens) return nullptr;
        return std::make_unique<FakeCapture>(c.reads, gate);
      },
      200ms);
  EXPECT_EQ(first.outcome, c.outcome);
  EXPECT_EQ(first.error, c.error);
  // A capture that opened but gave no picture is still handed back; only a silent or unopened one
  // leaves the pointer null.
  EXPECT_EQ(first.capture != nullptr, c.outcome != Outcome::silent && c.opens);
  if (c.outcome == Outcome::picture) {
    EXPECT_EQ(first.color.size(), cv::Size(6, 4));
  }
  // Without this the test would itself keep the fake alive, and the wait below would never end.
  first.capture.reset();
  gate->set(&Gate::open);
  // When nothing was opened no fake exists to set the flag, so that case must not wait.
  if (c.opens) gate->wait(&Gate::capture_gone);
}

INSTANTIATE_TEST_SUITE_P(EveryInput, FirstPictures, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(FirstPictures, AnOpeningThatThrowsCannotOpen) {
  FirstPicture first =
      open_with_first_picture([]() -> std::unique_ptr<Capture> { throw std::runtime_error("no such backend"); }, 200ms);
  EXPECT_EQ(first.outcome, Outcome::cannot_open);
  EXPECT_EQ(first.error, "no such backend");
}

}  // namespace
}  // namespace fa::camera
